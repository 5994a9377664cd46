// The module's own thread: every command and the preview's pictures run here, so
// that the page stays responsive while a large sheet is made or cut. The page's API
// (cutimage-api.js) posts {id, call, args}; the answer is {id, result} or {id, error},
// the buffers of its files and pictures transferred, not copied. A command's inputs
// go into a fresh folder of the module's in-memory file system, the module runs the
// command there and returns what it did as a value, and the folder goes afterwards.
importScripts("cutimage-module.js");

const loading = createCutImageModule();
let jobs = 0;
let preview = null;
let editor = null;
let sourcePath = null;  // the preview's source file: what the editor opens and saves

// Makes the folder at path and those it lies in, where missing.
function makeFolders(FS, path) {
  let current = "";
  for (const part of path.split("/").filter(Boolean)) {
    current += "/" + part;
    if (!FS.analyzePath(current).exists) FS.mkdir(current);
  }
}

function removeTree(FS, path) {
  for (const name of FS.readdir(path)) {
    if (name === "." || name === "..") continue;
    const child = `${path}/${name}`;
    if (FS.isDir(FS.stat(child).mode)) removeTree(FS, child);
    else FS.unlink(child);
  }
  FS.rmdir(path);
}

function writeFiles(FS, folder, files) {
  for (const [name, bytes] of Object.entries(files)) {
    makeFolders(FS, `${folder}/${name}`.replace(/\/[^/]*$/, ""));
    FS.writeFile(`${folder}/${name}`, bytes);
  }
}

// The files at the top of folder, name -> bytes, but for those named in skip.
function readFiles(FS, folder, skip) {
  const files = {};
  for (const name of FS.readdir(folder)) {
    const path = `${folder}/${name}`;
    if (!skip.includes(name) && FS.isFile(FS.stat(path).mode)) files[name] = FS.readFile(path);
  }
  return files;
}

// Runs command(module) in a fresh folder holding inputs (name -> bytes), the folder
// the current one; an empty config/ stands for the configuration folder unless a
// CutImage.ini is given. The outcome gets the files the command left at the top of
// the folder, of the inputs only those named in keep.
function inFolder(module, inputs, command, {keep = []} = {}) {
  const FS = module.FS;
  const folder = `/jobs/${++jobs}`;
  makeFolders(FS, `${folder}/config`);
  writeFiles(FS, folder, inputs);
  try {
    FS.chdir(folder);
    const outcome = command();
    outcome.files = readFiles(FS, folder, Object.keys(inputs).filter((name) => !keep.includes(name)));
    return outcome;
  } finally {
    FS.chdir("/");
    removeTree(FS, folder);  // also when the module failed: its memory is the page's
  }
}

const configInputs = (config) => (config ? {"config/CutImage.ini": config} : {});

// The module's inputs of a sheet (its fonts, a folder each, as two may share a name,
// and the configuration) and its options naming them.
function sheetInputs({fonts, config, ...options}) {
  const inputs = configInputs(config);
  const paths = fonts.map((font, i) => {
    const path = `fonts/${i + 1}/${font.name.replaceAll("/", "_")}`;
    inputs[path] = font.bytes;
    return path;
  });
  return {inputs, sheet: {...options, fonts: paths, configDir: "config"}};
}

const calls = {
  cut(module, {source, name, config, width, height, cols, rows, offsetX, offsetY, bits, compress, split}) {
    return inFolder(module, {[name]: source, ...configInputs(config)}, () => module.cut({
      source: name, configDir: "config", bits, compress, split,
      // The boxes' texts, read as the window reads them.
      width: String(width), height: String(height), cols: String(cols), rows: String(rows),
      offsetX: String(offsetX), offsetY: String(offsetY),
    }));
  },

  sheet(module, {name, ...options}) {
    const {inputs, sheet} = sheetInputs(options);
    return inFolder(module, inputs, () => module.sheet({...sheet, output: name}));
  },

  // Pictures into the cells of a sheet (none: a new one), its character map's files
  // (name -> bytes) beside it. Without a list each picture is placed in turn, as the
  // command line's IMAGE...; with one, the pictures are the files it names. files:
  // the sheet and its map, as written.
  place(module, {sheet, name, maps, pictures, list, listName, config, ...options}) {
    const inputs = {...configInputs(config), ...(maps || {})};
    if (sheet) inputs[name] = sheet;
    for (const picture of pictures) inputs[picture.name] = picture.bytes;
    if (list != null) inputs[listName] = new TextEncoder().encode(list);
    const outcome = inFolder(module, inputs, () => module.place({
      ...options, sheet: name, configDir: "config", list: list == null ? undefined : listName,
      pictures: list == null ? pictures.map((picture) => picture.name) : [],
    }), {keep: Object.keys(inputs)});
    const written = outcome.written;
    delete outcome.written;
    outcome.files = Object.fromEntries(written.map((file) => [file, outcome.files[file]]));
    return outcome;
  },

  // The sample line of the sheet those options make, drawn over picture (PNG bytes) when given.
  sampleLine(module, {sample, picture, ...options}) {
    const {inputs, sheet} = sheetInputs(options);
    if (picture) inputs["picture.png"] = picture;
    const drawn = inFolder(module, inputs, () => module.sampleLine({
      ...sheet, sample, picture: picture ? "picture.png" : null,
    }));
    delete drawn.files;
    return drawn;
  },

  inspect(module, {bin, name}) {
    return {...module.inspect(name, bin), files: {}};
  },

  decompress(module, {bin, name, config}) {
    return inFolder(module, {[name]: bin, ...configInputs(config)},
                    () => module.decompress({file: name, configDir: "config"}), {keep: [name]});
  },

  // Why a CutImage.ini gives no palette ("" when it does): it goes where the preview's
  // glyphs find it.
  configNote(module, {config}) {
    module.FS.writeFile("/CutImage.ini", config);
    return module.configNote("/");
  },

  // The preview: its source and glyphs are files of their own folders, emptied
  // before they take new ones.
  previewSource(module, {name, bytes}) {
    editor.close();
    sourcePath = previewFolder(module, "/preview/source", {[name]: bytes})[0];
    return preview.loadSource(sourcePath);
  },
  previewBoxes(module, boxes) {
    preview.applyBoxes(boxes.width, boxes.height, boxes.cols, boxes.rows, boxes.offsetX, boxes.offsetY);
  },
  previewGlyphs(module, {files, config}) {
    const bins = Object.keys(files).filter((name) => name.endsWith(".bin")).sort();
    const paths = previewFolder(module, "/preview/glyphs", Object.fromEntries(bins.map((name) => [name, files[name]])));
    // The configuration at the top, where the preview's note on greys names it plainly.
    const FS = module.FS;
    if (config) FS.writeFile("/CutImage.ini", config);
    else if (FS.analyzePath("/CutImage.ini").exists) FS.unlink("/CutImage.ini");
    preview.loadGlyphs(paths, "/");
  },
  drawSource(module, {width, height}) {
    return picture(preview.drawSource(width, height), preview.sourceSummary());
  },
  drawGlyphs(module, {width, height}) {
    return picture(preview.drawGlyphs(width, height), preview.glyphSummary());
  },

  // The editor on the preview's source. changes: the unsaved changes the page kept
  // of it (a file as the editor's keepChanges writes them), offered back on opening.
  editOpen(module, {boxes, width, height, changes}) {
    if (changes) module.FS.writeFile(module.changesPathOf(sourcePath), changes);
    const opened = editor.open(sourcePath, boxes, width, height);
    if (opened.problem) return opened;
    return {...opened, keys: module.editKeys(), palette: editor.palette(), ...whole()};
  },
  editClose() {
    editor.close();
  },
  editBoxes(module, boxes) {
    editor.setBoxes(boxes);
    return whole();
  },
  editTool(module, {tool}) {
    editor.setTool(tool);
  },
  editIndex(module, {index}) {
    editor.setIndex(index);
  },
  editDevicePixels(module, {on, config}) {
    makeFolders(module.FS, "/edit-config");
    if (config) module.FS.writeFile("/edit-config/CutImage.ini", config);
    else if (module.FS.analyzePath("/edit-config/CutImage.ini").exists) module.FS.unlink("/edit-config/CutImage.ini");
    editor.showDevicePixels(on, "/edit-config");
    return whole();
  },
  editPointer(module, {kind, x, y, right}) {
    const outcome = kind === "down" ? editor.pointerDown(x, y, right)
                  : kind === "up" ? editor.pointerUp(x, y) : editor.pointerMove(x, y);
    return {...edited(outcome), pointerText: editor.pointerText(x, y)};
  },
  editRun(module, {command}) {
    return {...edited(editor.run(command)), clipboardText: editor.clipboardText()};
  },
  editPaste(module, {text}) {
    return edited(editor.paste(text));
  },
  // A picture file's bytes into the selected cell, or dropped at {x, y} of the canvas.
  editImportPicture(module, {name, bytes, at}) {
    return edited(editor.importPicture(name, bytes, at ?? null));
  },
  // Saves over the source file: {problem, bytes} (the bytes saved).
  editSave(module) {
    const problem = editor.save();
    return problem ? {problem} : {problem: null, bytes: module.FS.readFile(sourcePath), changed: false};
  },
  // Before a cut or closing the sheet (what): answer "" asks, "yes", "no" or
  // "cancel" answers; a Yes saves, and the saved bytes come with the outcome.
  // Save As: the sheet under another name beside the old one, which the preview
  // then shows. {problem, bytes}.
  editSaveAs(module, {name}) {
    const path = `/preview/source/${name.replaceAll("/", "_")}`;
    const problem = editor.saveAs(path);
    if (problem) return {problem};
    if (path !== sourcePath) module.FS.unlink(sourcePath);  // the preview's folder holds its one source
    sourcePath = path;
    return {problem: null, bytes: module.FS.readFile(sourcePath)};
  },
  editBefore(module, {what, answer}) {
    const outcome = editor.before(what, answer);
    if (answer === "yes" && outcome.go) outcome.bytes = module.FS.readFile(sourcePath);
    return outcome;
  },
  editRestore(module, {restore}) {
    if (!restore) {
      editor.declineChanges();
      return {problem: null};
    }
    const restored = editor.restoreChanges();
    return restored.problem ? restored : {...restored, changed: editor.changed(), ...whole()};
  },
  // The unsaved changes as a file, when due: {written, changes: the bytes, or null
  // when there are none}.
  editKeepChanges(module) {
    const kept = editor.keepChanges();
    return {written: kept.written, problem: kept.problem ?? null,
            changes: kept.path ? module.FS.readFile(kept.path) : null};
  },
};

// What an edit did, and the pixels it changed: all of the canvas, or the rectangle touched.
function edited(outcome) {
  const answer = {problem: outcome.problem || null, changed: editor.changed()};
  if (outcome.all) return {...answer, ...whole()};
  if (outcome.rect) answer.drawn = drawnPixels(editor.draw(outcome.rect.x, outcome.rect.y, outcome.rect.width,
                                                             outcome.rect.height));
  return answer;
}

// All of the editor's canvas: its size and pixels.
const whole = () => ({canvas: {width: editor.canvasWidth(), height: editor.canvasHeight()},
                      drawn: drawnPixels(editor.draw(0, 0, editor.canvasWidth(), editor.canvasHeight()))});

const drawnPixels = (drawn) =>
  drawn && {x: drawn.x, y: drawn.y, width: drawn.width, height: drawn.height,
            pixels: new Uint8ClampedArray(drawn.pixels)};

function previewFolder(module, folder, files) {
  const FS = module.FS;
  makeFolders(FS, folder);
  for (const old of FS.readdir(folder)) if (FS.isFile(FS.stat(`${folder}/${old}`).mode)) FS.unlink(`${folder}/${old}`);
  writeFiles(FS, folder, files);
  return Object.keys(files).map((name) => `${folder}/${name}`);
}

// A picture of the module's, its pixels copied out of the module's memory, and the line below it.
const picture = (drawn, summary) =>
  ({summary, picture: drawn && {width: drawn.width, height: drawn.height, zoom: drawn.zoom,
                                pixels: new Uint8ClampedArray(drawn.pixels)}});

// The buffers of every typed array in value, to be transferred with it.
function buffersOf(value, buffers = []) {
  if (ArrayBuffer.isView(value)) buffers.push(value.buffer);
  else if (value && typeof value === "object") for (const item of Object.values(value)) buffersOf(item, buffers);
  return buffers;
}

loading.then((module) => {
  preview = new module.Preview();
  editor = new module.Editor();
  postMessage({ready: true, splitQuestion: module.splitQuestion(), glyphsPerFile: module.glyphsPerFile()});
}, (error) => postMessage({failed: String(error)}));

// Messages are taken one after another: a command finishes before the next starts.
onmessage = async ({data: {id, call, args}}) => {
  let answer;
  try {
    const module = await loading;
    // A new worker after a failure holds no editor: the page hears why its edit did nothing.
    const noEditor = call.startsWith("edit") && !["editOpen", "editClose"].includes(call) && !editor.isOpen();
    answer = {id, result: noEditor ? {problem: "No sheet is open for editing: turn Edit off and on again."}
                                   : calls[call](module, args) ?? null};
  } catch (error) {
    answer = {id, error: String(error && error.message || error)};
  }
  postMessage(answer, [...new Set(buffersOf(answer.result))]);
};
