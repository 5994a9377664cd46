// The page: the boxes and buttons of the window, over window.cutimage. Every
// command runs in the module's worker and answers with what it did as a value;
// the page reads its boxes, asks what the window would ask before a command,
// shows the outcome's lines by kind, lists the files made for download and draws
// the preview's pictures. It parses no printed line.
import {zipSync} from "./fflate.js";
import {SheetEditorOnPage} from "./sheet-editor.js";
import {text} from "./texts.js";

const $ = (id) => document.getElementById(id);
const cutimage = await window.cutimage;
const preview = cutimage.preview;
const boxIds = {width: "width", height: "height", cols: "cols", rows: "rows", offsetX: "offset-x", offsetY: "offset-y"};

// What the page holds: the inputs chosen and the files the last command made.
const inputs = {source: null, sourceName: "", config: null, fonts: [], bin: null, binName: "", samplePicture: null};
let made = {files: {}, zipName: "cutimage.zip"};
let sheetMade = null;  // the last sheet: its bitmap, and the grid and bit depth that cut it
let busy = false;      // a command is running

const readFile = async (file) => new Uint8Array(await file.arrayBuffer());
const baseName = (name) => name.replace(/\.[^.]*$/, "");
const readBoxes = () => Object.fromEntries(Object.entries(boxIds).map(([name, id]) => [name, $(id).value]));
const readBits = () => Number(document.querySelector("input[name=bits]:checked").value);

// The status bar: the command's status lines, then its message boxes and warnings,
// each a line of its kind.
function showOutcome({ok, status = [], messages = [], warnings = []}) {
  const line = (kind, text) => Object.assign(document.createElement("div"), {className: kind, textContent: text});
  $("status").replaceChildren(...status.map((text) => line("status-line", text)),
                              ...messages.map((text) => line("message", text)),
                              ...warnings.map((text) => line("warning", text)));
  $("status").classList.toggle("failed", !ok);
}

const showNote = (text) => showOutcome({ok: true, status: [text]});

function updateButtons() {
  $("cut").disabled = busy || !inputs.source;
  $("edit-toggle").disabled = !inputs.source;
  $("make-sheet").disabled = busy || inputs.fonts.length === 0;
  $("cut-this-sheet").disabled = busy || !sheetMade;
  $("decompress").disabled = busy || !inputs.bin;
  $("download-zip").disabled = Object.keys(made.files).length === 0;
}

// --- The pixel editor on the source's canvas ---

const editor = new SheetEditorOnPage({
  cutimage,
  readRequest: () => ({...readBoxes(), bits: readBits()}),
  writeRequest: (request) => {
    for (const [name, id] of Object.entries(boxIds)) $(id).value = request[name];
    $(`bits-${request.bits}`).checked = true;
  },
  source: () => (inputs.source ? {name: inputs.sourceName, bytes: inputs.source} : null),
  config: () => inputs.config,
  // The saved sheet (under its new name after Save As) is the source the cut reads; the
  // preview takes it once editing ends.
  saved: (name, bytes) => {
    inputs.source = bytes;
    inputs.sourceName = name;
  },
  closed: async () => {
    await preview.showSource(inputs.sourceName, inputs.source);
    await drawSource();
  },
  showOutcome,
});

// --- The preview's pictures ---

function paint(canvas, picture) {
  if (!picture) {
    canvas.width = canvas.height = 0;
    return;
  }
  canvas.width = picture.width;
  canvas.height = picture.height;
  canvas.getContext("2d").putImageData(new ImageData(picture.pixels, picture.width, picture.height), 0, 0);
}

const viewSize = (canvas) => [Math.max(64, canvas.parentElement.clientWidth), 2048];

// Runs action at most once at a time; called meanwhile, it runs once more afterwards
// with what is typed then, so that a draw never waits for every key typed before it.
function latestOnly(action) {
  let running = null;
  let again = false;
  return () => {
    if (running) {
      again = true;
      return running;
    }
    running = (async () => {
      try {
        do {
          again = false;
          await action();
        } while (again);
      } finally {
        running = null;
      }
    })();
    return running;
  };
}

const drawSource = latestOnly(async () => {
  await preview.setBoxes(readBoxes());
  if (editor.active) return editor.boxesChanged();  // the editor draws the canvas while it is on
  const {picture, summary} = await preview.drawSource(...viewSize($("source-canvas")));
  paint($("source-canvas"), picture);
  $("source-summary").textContent = inputs.source ? summary : text("chooseSource");
});

async function drawGlyphs(files) {
  const bins = Object.fromEntries(Object.entries(files).filter(([name]) => name.endsWith(".bin")));
  await preview.showGlyphs(bins, inputs.config);
  const {picture, summary} = await preview.drawGlyphs(...viewSize($("glyphs-canvas")));
  const any = Object.keys(bins).length > 0;
  paint($("glyphs-canvas"), any ? picture : null);
  $("glyphs-summary").textContent = any ? summary : "";
}

// --- The files made ---

async function showMade(files, zipName) {
  made = {files, zipName};
  const list = $("outputs");
  for (const link of list.querySelectorAll("a")) URL.revokeObjectURL(link.href);  // the last files' memory
  list.replaceChildren();
  for (const name of Object.keys(files).sort()) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([files[name]]));
    link.download = name;
    link.textContent = name;
    const item = document.createElement("li");
    item.append(link, ` ${files[name].length.toLocaleString("en")} bytes`);
    list.append(item);
  }
  updateButtons();
  await drawGlyphs(files);
}

function downloadZip() {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([zipSync(made.files, {level: 6, mtime: new Date()})],
                                           {type: "application/zip"}));
  link.download = made.zipName;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// --- The commands ---

// Another source ends the editing of this one (asked first when there are unsaved changes).
async function setSource(name, bytes) {
  if (!(await editor.close())) return;
  inputs.source = bytes;
  inputs.sourceName = name;
  updateButtons();
  await preview.showSource(name, bytes);
  await drawSource();
}

// More than 256 glyphs as typed: the page asks, as the window does, whether the
// files hold at most 256 glyphs each; the answer goes to the cut as its split.
function askSplit() {
  const boxes = readBoxes();
  return Number(boxes.cols) * Number(boxes.rows) > cutimage.glyphsPerFile ? window.confirm(cutimage.splitQuestion)
                                                                        : true;
}

async function runCut(split) {
  const result = await cutimage.cut({
    source: inputs.source, name: inputs.sourceName, config: inputs.config, ...readBoxes(),
    bits: readBits(), compress: $("compress").checked, split,
  });
  showOutcome(result);
  if (result.ok) await showMade(result.files, `${baseName(inputs.sourceName)}.zip`);
}

// The font section's options, as the sheet and its sample line take them.
const sheetOptions = () => ({
  fonts: inputs.fonts, size: $("font-size").value, bits: $("font-bits").value,
  text: $("font-text").value || null, chars: $("font-chars").value.trim() || null, config: inputs.config,
  ink: $("font-ink").value.trim() || null, outline: $("font-outline").value.trim() || null,
  outlineWidth: $("font-outline-width").value, shadow: $("font-shadow").value.trim() || null,
  shadowOffset: $("font-shadow-offset").value.trim() || null, encoding: $("font-encoding").value.trim() || null,
  raw: $("font-raw").value.trim() || null, rawOrder: $("font-raw").value.trim() ? $("font-raw-order").value : null,
});

// The sample line below the font's options, as the camera's screen shows it; none
// while the box is empty or no font is chosen. Drawn a moment after the last change.
const drawSampleNow = latestOnly(async () => {
  const sample = $("font-sample").value;
  const drawn = sample && inputs.fonts.length
    ? await cutimage.sampleLine({...sheetOptions(), sample, picture: inputs.samplePicture})
    : {picture: null, notes: []};
  paint($("font-sample-canvas"), drawn.picture);
  $("font-sample-notes").textContent = drawn.notes.join("\n");
});
const sampleDelayMilliseconds = 300;
let sampleTimer = null;
function drawSample() {
  clearTimeout(sampleTimer);
  sampleTimer = setTimeout(guarded(drawSampleNow), sampleDelayMilliseconds);
}

async function makeSheet() {
  const result = await cutimage.sheet(sheetOptions());
  showOutcome(result);  // the report's lines, or why it was refused, and the warnings
  sheetMade = result.ok ? {bitmap: result.files["sheet.bmp"], cut: result.cut} : null;
  updateButtons();
  if (result.ok) await showMade(result.files, "sheet.zip");
}

// The sheet becomes the source, the grid and bit depth that cut it in the boxes.
async function cutThisSheet() {
  for (const [name, id] of Object.entries(boxIds)) $(id).value = sheetMade.cut[name];
  $(`bits-${sheetMade.cut.bits}`).checked = true;
  await setSource("sheet.bmp", sheetMade.bitmap);
  $("cut-section").scrollIntoView({behavior: "smooth"});
}

// What inspect tells of the file, and then why it is damaged, if it is.
const inspectText = (result) => [...result.status, ...result.messages].map((line) => line + "\n").join("");

async function inspectBin(name, bytes) {
  inputs.bin = bytes;
  inputs.binName = name;
  updateButtons();
  $("inspect-text").textContent = inspectText(await cutimage.inspect(bytes, name));
  await drawGlyphs({[name]: bytes});
}

async function runDecompress() {
  const result = await cutimage.decompress(inputs.bin, inputs.binName);
  showOutcome(result);
  if (result.ok) {
    await showMade(result.files, `${baseName(inputs.binName)}.zip`);
    $("inspect-text").textContent = inspectText(await cutimage.inspect(result.files[inputs.binName], inputs.binName));
  }
}

// --- Files chosen or dropped ---

async function takeFiles(files) {
  const fonts = [];
  for (const file of files) {
    const lower = file.name.toLowerCase();
    if (lower.endsWith(".bmp")) await setSource(file.name, await readFile(file));
    else if (lower.endsWith(".ini")) await takeConfig(file);
    else if (lower.endsWith(".bin")) await inspectBin(file.name, await readFile(file));
    else fonts.push(file);
  }
  if (fonts.length) await takeFonts(fonts);
}

async function takeConfig(file) {
  inputs.config = file ? await readFile(file) : null;
  const note = inputs.config ? await cutimage.configNote(inputs.config) : "";
  $("config-name").textContent = note ? note.replace("/CutImage.ini", file.name)
    : file ? text("configFrom", {name: file.name}) : text("noConfig");
  if (Object.keys(made.files).length) await drawGlyphs(made.files);
  drawSample();  // in the new palette's colours
}

async function takeFonts(files) {
  inputs.fonts = await Promise.all([...files].map(async (file) => ({name: file.name, bytes: await readFile(file)})));
  updateButtons();
  showNote(text("fontsTaken", {names: inputs.fonts.map((font) => font.name).join(", ")}));
  drawSample();
}

// A failure of the module itself (memory, most likely) is said in the status bar;
// the next command gets a fresh module.
const guarded = (action) => async (...args) => {
  try {
    await action(...args);
  } catch (error) {
    showOutcome({ok: false, messages: [text("stopped", {error: error.message || error})]});
  }
};
// A command runs in the worker while the page stays responsive: the status bar says
// so, and the command buttons wait until it is done.
async function working(action) {
  busy = true;
  updateButtons();
  showNote(text("working"));
  try {
    await action();
  } finally {
    busy = false;
    updateButtons();
  }
}
$("source-file").addEventListener("change", guarded((event) => takeFiles(event.target.files)));
$("config-file").addEventListener("change", guarded((event) => takeConfig(event.target.files[0])));
$("font-files").addEventListener("change", guarded((event) => takeFonts(event.target.files)));
$("bin-file").addEventListener("change", guarded((event) => takeFiles(event.target.files)));
$("font-sample-picture").addEventListener("change", guarded(async (event) => {
  const file = event.target.files[0];
  inputs.samplePicture = file ? await readFile(file) : null;
  drawSample();
}));
$("font-sample-no-picture").addEventListener("click", () => {
  $("font-sample-picture").value = "";
  inputs.samplePicture = null;
  drawSample();
});
for (const box of document.querySelectorAll("#font-section input:not([type=file]), #font-section textarea, " +
                                             "#font-section select")) {
  box.addEventListener("input", drawSample);
}
for (const id of Object.values(boxIds)) {
  $(id).addEventListener("input", guarded(() => inputs.source && drawSource()));
}
for (const button of document.querySelectorAll("input[name=bits]")) {
  button.addEventListener("change", guarded(() => editor.active && drawSource()));
}
$("cut").addEventListener("click", guarded(async () => {
  if (!(await editor.beforeCut())) return;  // unsaved changes: saved, left out, or no cut
  const split = askSplit();  // before the command: the module asks nothing
  return working(() => runCut(split));
}));
$("make-sheet").addEventListener("click", guarded(() => working(makeSheet)));
$("cut-this-sheet").addEventListener("click", guarded(cutThisSheet));
$("decompress").addEventListener("click", guarded(() => working(runDecompress)));
$("download-zip").addEventListener("click", guarded(downloadZip));
document.addEventListener("dragover", (event) => event.preventDefault());
document.addEventListener("drop", guarded((event) => {
  event.preventDefault();
  return takeFiles(event.dataTransfer.files);
}));

// Once loaded, the page works offline: the service worker keeps its files.
if ("serviceWorker" in navigator) navigator.serviceWorker.register("offline.js").catch(() => {});
showNote(text("ready"));
document.body.dataset.ready = "yes";
// Unsaved changes of a sheet edited before the page was reloaded are offered back.
guarded(() => editor.offerKeptChanges(setSource))();
