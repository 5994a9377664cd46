// The page: the boxes and buttons of the window, over window.cutimage. Every
// command runs in the module; the page only reads its boxes, shows what the
// command printed in the status line, lists the files it made for download and
// draws the preview's pictures.
import {makeFolders} from "./cutimage-api.js";
import {zipSync} from "./fflate.js";

const $ = (id) => document.getElementById(id);
const cutimage = await window.cutimage;
const module = cutimage.module;
const preview = new module.Preview();
module.askYesNo = (question) => window.confirm(question);

// What the page holds: the inputs chosen and the files the last command made.
const inputs = {source: null, sourceName: "", config: null, fonts: [], bin: null, binName: ""};
let made = {files: {}, zipName: "cutimage.zip"};
let sheetMade = null;  // the last sheet: its bitmap, and the cut command line it printed

const readFile = async (file) => new Uint8Array(await file.arrayBuffer());
const baseName = (name) => name.replace(/\.[^.]*$/, "");

function showStatus(result) {
  $("status").textContent = result.status.join("\n");
  $("status").classList.toggle("failed", !result.ok);
}

// --- The preview's pictures ---

// The module's files for the preview: the source and the glyphs each in a folder of
// their own, emptied before it takes new ones.
function emptyPreviewFolder(folder) {
  const FS = module.FS;
  makeFolders(FS, folder);
  for (const old of FS.readdir(folder)) if (FS.isFile(FS.stat(`${folder}/${old}`).mode)) FS.unlink(`${folder}/${old}`);
  return folder;
}

function paint(canvas, picture) {
  if (!picture) {
    canvas.width = canvas.height = 0;
    return;
  }
  canvas.width = picture.width;
  canvas.height = picture.height;
  const image = new ImageData(new Uint8ClampedArray(picture.pixels), picture.width, picture.height);
  canvas.getContext("2d").putImageData(image, 0, 0);
}

const viewSize = (canvas) => [Math.max(64, canvas.parentElement.clientWidth), 2048];

function drawSource() {
  preview.applyBoxes($("width").value, $("height").value, $("cols").value, $("rows").value, $("offset-x").value,
                     $("offset-y").value);
  paint($("source-canvas"), preview.drawSource(...viewSize($("source-canvas"))));
  $("source-summary").textContent = inputs.source ? preview.sourceSummary() : "Choose or drop a 16-colour .bmp.";
}

function drawGlyphs(files) {
  const bins = Object.keys(files).filter((name) => name.endsWith(".bin")).sort();
  const FS = module.FS;
  // The configuration at the top, where the preview's note on greys names it plainly.
  if (inputs.config) FS.writeFile("/CutImage.ini", inputs.config);
  else if (FS.analyzePath("/CutImage.ini").exists) FS.unlink("/CutImage.ini");
  const folder = emptyPreviewFolder("/preview/glyphs");
  for (const name of bins) FS.writeFile(`${folder}/${name}`, files[name]);
  preview.loadGlyphs(bins.map((name) => `${folder}/${name}`), "/");
  paint($("glyphs-canvas"), bins.length ? preview.drawGlyphs(...viewSize($("glyphs-canvas"))) : null);
  $("glyphs-summary").textContent = bins.length ? preview.glyphSummary() : "";
}

// --- The files made ---

function showMade(files, zipName) {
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
  $("download-zip").disabled = Object.keys(files).length === 0;
  drawGlyphs(files);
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

function setSource(name, bytes) {
  inputs.source = bytes;
  inputs.sourceName = name;
  const path = `${emptyPreviewFolder("/preview/source")}/${name}`;
  module.FS.writeFile(path, bytes);
  preview.loadSource(path);
  $("cut").disabled = false;
  drawSource();
}

function runCut() {
  const bits = Number(document.querySelector("input[name=bits]:checked").value);
  const result = cutimage.cut({
    source: inputs.source, name: inputs.sourceName, config: inputs.config ?? undefined,
    width: $("width").value, height: $("height").value, cols: $("cols").value, rows: $("rows").value,
    offsetX: $("offset-x").value, offsetY: $("offset-y").value, bits, compress: $("compress").checked,
  });
  showStatus(result);
  if (result.ok) showMade(result.files, `${baseName(inputs.sourceName)}.zip`);
}

function makeSheet() {
  const result = cutimage.sheet({
    fonts: inputs.fonts, size: $("font-size").value, bits: $("font-bits").value,
    text: $("font-text").value || undefined, chars: $("font-chars").value.trim() || undefined,
    config: inputs.config ?? undefined,
  });
  showStatus(result);
  const cutLine = result.ok ? result.status.find((line) => / cut sheet\.bmp /.test(line)) : undefined;
  sheetMade = cutLine ? {bitmap: result.files["sheet.bmp"], cutLine} : null;
  $("cut-this-sheet").disabled = !sheetMade;
  if (result.ok) showMade(result.files, "sheet.zip");
}

// The sheet becomes the source, its grid and bit depth typed into the boxes.
function cutThisSheet() {
  const option = (name) => sheetMade.cutLine.match(new RegExp(`--${name} (\\d+)`))?.[1];
  for (const box of ["width", "height", "cols", "rows", "offset-x", "offset-y"]) $(box).value = option(box) ?? 0;
  $(`bits-${option("bits") ?? 4}`).checked = true;
  setSource("sheet.bmp", sheetMade.bitmap);
  $("cut-section").scrollIntoView({behavior: "smooth"});
}

function inspectBin(name, bytes) {
  inputs.bin = bytes;
  inputs.binName = name;
  $("inspect-text").textContent = cutimage.inspect(bytes, name);
  $("decompress").disabled = false;
  drawGlyphs({[name]: bytes});
}

function runDecompress() {
  const result = cutimage.decompress(inputs.bin, inputs.binName);
  showStatus(result);
  if (result.ok) {
    showMade(result.files, `${baseName(inputs.binName)}.zip`);
    $("inspect-text").textContent = cutimage.inspect(result.files[inputs.binName], inputs.binName);
  }
}

// --- Files chosen or dropped ---

async function takeFiles(files) {
  const fonts = [];
  for (const file of files) {
    const lower = file.name.toLowerCase();
    if (lower.endsWith(".bmp")) setSource(file.name, await readFile(file));
    else if (lower.endsWith(".ini")) await takeConfig(file);
    else if (lower.endsWith(".bin")) inspectBin(file.name, await readFile(file));
    else fonts.push(file);
  }
  if (fonts.length) await takeFonts(fonts);
}

async function takeConfig(file) {
  inputs.config = file ? await readFile(file) : null;
  $("config-name").textContent = file ? `Palette and Flag from ${file.name}.` :
    "No CutImage.ini: the default palette, pictures in greys.";
  if (made.files) drawGlyphs(made.files);
}

async function takeFonts(files) {
  inputs.fonts = await Promise.all([...files].map(async (file) => ({name: file.name, bytes: await readFile(file)})));
  $("make-sheet").disabled = inputs.fonts.length === 0;
  $("status").textContent = `Fonts, in fallback order: ${inputs.fonts.map((font) => font.name).join(", ")}`;
  $("status").classList.remove("failed");
}

// A failure of the module itself (memory, most likely) is said in the status line.
const guarded = (action) => async (...args) => {
  try {
    await action(...args);
  } catch (error) {
    showStatus({ok: false, status: [`CutImage stopped: ${error}`]});
  }
};
// A command holds the page while it runs (a large sheet takes seconds): the status
// line says so first, and is painted before it starts.
const command = (action) => guarded(async (...args) => {
  $("status").textContent = "Working…";
  $("status").classList.remove("failed");
  await new Promise((painted) => requestAnimationFrame(() => setTimeout(painted)));
  return action(...args);
});
$("source-file").addEventListener("change", guarded((event) => takeFiles(event.target.files)));
$("config-file").addEventListener("change", guarded((event) => takeConfig(event.target.files[0])));
$("font-files").addEventListener("change", guarded((event) => takeFonts(event.target.files)));
$("bin-file").addEventListener("change", guarded((event) => takeFiles(event.target.files)));
for (const id of ["width", "height", "cols", "rows", "offset-x", "offset-y"]) {
  $(id).addEventListener("input", () => inputs.source && drawSource());
}
$("cut").addEventListener("click", command(runCut));
$("make-sheet").addEventListener("click", command(makeSheet));
$("cut-this-sheet").addEventListener("click", guarded(cutThisSheet));
$("decompress").addEventListener("click", command(runDecompress));
$("download-zip").addEventListener("click", guarded(downloadZip));
document.addEventListener("dragover", (event) => event.preventDefault());
document.addEventListener("drop", guarded((event) => {
  event.preventDefault();
  return takeFiles(event.dataTransfer.files);
}));

// Once loaded, the page works offline: the service worker keeps its files.
if ("serviceWorker" in navigator) navigator.serviceWorker.register("offline.js").catch(() => {});
$("status").textContent = "Ready.";
document.body.dataset.ready = "yes";
