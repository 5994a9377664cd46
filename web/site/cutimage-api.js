// window.cutimage: the commands of CutImage for scripts, tests and the page, each
// returning a promise of what it did. The module runs in a worker of its own
// (cutimage-worker.js), so that the page stays responsive while a command runs;
// commands run one after another in the order called. Inputs are copied and their
// copies transferred to the worker; the files made come back transferred.

// One worker and the calls it has not answered yet.
class ModuleThread {
  constructor(onBroken) {
    this.worker = new Worker("cutimage-worker.js");
    this.pending = new Map();  // id -> {resolve, reject}
    this.nextId = 0;
    this.onBroken = onBroken;
    this.ready = new Promise((resolve, reject) => {
      this.worker.onmessage = ({data}) => {
        if (data.ready) resolve(data);
        else if (data.failed) reject(new Error(`The module did not load: ${data.failed}`));
        else this.answer(data);
      };
      this.worker.onerror = (event) => {
        event.preventDefault();
        const error = new Error(`The module's worker failed: ${event.message || "it could not start"}`);
        reject(error);
        this.fail(error);
      };
    });
  }

  call(call, args) {
    const id = ++this.nextId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject});
      this.worker.postMessage({id, call, args}, [...new Set(buffersOf(args))]);
    });
  }

  answer({id, result, error}) {
    const call = this.pending.get(id);
    this.pending.delete(id);
    if (error === undefined) {
      call.resolve(result);
    } else {
      // The module may have stopped for good (out of memory): later calls go to a new one.
      this.breakDown();
      call.reject(new Error(error));
    }
    this.closeWhenBrokenAndIdle();
  }

  fail(error) {
    this.breakDown();
    for (const call of this.pending.values()) call.reject(error);
    this.pending.clear();
    this.closeWhenBrokenAndIdle();
  }

  breakDown() {
    this.broken = true;
    this.onBroken(this);
  }

  // What was sent before the break is still answered; then the worker goes.
  closeWhenBrokenAndIdle() {
    if (this.broken && this.pending.size === 0) this.worker.terminate();
  }
}

// The buffers of every typed array in value, to be transferred with it.
function buffersOf(value, buffers = []) {
  if (ArrayBuffer.isView(value)) buffers.push(value.buffer);
  else if (value && typeof value === "object") for (const item of Object.values(value)) buffersOf(item, buffers);
  return buffers;
}

// A copy of the caller's bytes, for the worker to take: the caller keeps its own.
const copy = (bytes) => (bytes == null ? undefined : new Uint8Array(bytes));

// A sheet's options (those of sheet and sampleLine) as the worker takes them.
const sheetOptions = ({fonts, size, chars, text, bits, cols, config, ink, outline, outlineWidth, shadow, shadowOffset,
                       encoding, raw, rawOrder}) => ({
  fonts: (fonts || []).map((font, i) => (ArrayBuffer.isView(font) ? {name: `font${i + 1}`, bytes: copy(font)}
                                                                   : {name: font.name, bytes: copy(font.bytes)})),
  size: Number(size), chars: chars ?? undefined, text: text ?? undefined,
  bits: bits == null ? undefined : Number(bits), cols: cols == null ? undefined : Number(cols),
  config: copy(config), ink: ink == null ? undefined : Number(ink),
  outline: outline == null ? undefined : Number(outline),
  outlineWidth: outlineWidth == null ? undefined : Number(outlineWidth),
  shadow: shadow == null ? undefined : Number(shadow), shadowOffset: shadowOffset ?? undefined,
  encoding: encoding ?? undefined, raw: raw ?? undefined, rawOrder: rawOrder ?? undefined,
});

class CutImage {
  constructor() {
    this.current = null;
    this.shown = {};  // the preview's last inputs, given again to a new worker
  }

  // The worker, started when there is none or the last one broke. Calls are posted at
  // once: the worker takes them once its module has loaded.
  thread() {
    if (!this.current) {
      const thread = new ModuleThread((broken) => {
        if (this.current === broken) this.current = null;
      });
      this.current = thread;
      for (const [call, args] of Object.values(this.shown)) thread.call(call, args()).catch(() => {});
    }
    return this.current;
  }

  run(call, args) {
    return this.thread().call(call, args);
  }

  // A ready-made sheet of glyphs into font data files, as `cutimage-cli cut NAME ...`: the
  // numbers are read as the window reads its boxes. split answers "limited in 256 ?"
  // for more than 256 glyphs (left out: Yes, as the command line's default).
  // {ok, status, messages, warnings, files}.
  cut({source, width, height, cols, rows, offsetX = 0, offsetY = 0, bits = 4, compress = false, split = true,
       config, name = "source.bmp"}) {
    return this.run("cut", {
      source: copy(source), config: copy(config), name, width, height, cols, rows, offsetX: offsetX ?? 0,
      offsetY: offsetY ?? 0, bits: Number(bits ?? 4), compress: Boolean(compress), split: split ?? true,
    });
  }

  // A glyph sheet from fonts (fallback order), as `cutimage-cli sheet NAME ...`: chars are
  // code points and ranges ("0x20-0x7E,U+3000"), text the characters typed. A font is its
  // bytes, or {name, bytes} to be named so in the report. {ok, problem, warnings, report,
  // files, cut}: cut is the grid and bit depth that cut the sheet, as the boxes take them.
  // ink, outline and shadow are palette entries (null: the ink that stands out most, no
  // outline, no shadow), outlineWidth 1 or 2, shadowOffset "DX,DY". encoding names the legacy
  // encoding of a BDF or PCF font whose registry is missing or wrong ("GB2312", "KOI8-R", ...)
  // and of a raw dot-matrix font; raw ("16x16") says the font is such a header-less file of
  // glyphs, rawOrder "row-msb" (null), "row-lsb" or "column-msb" how its bits lie.
  sheet({name = "sheet.bmp", ...options}) {
    return this.run("sheet", {...sheetOptions(options), name});
  }

  // Pictures (PNG, BMP, SVG) into cells of a glyph sheet, as `cutimage-cli place NAME ...`:
  // sheet is its bytes, or null for a new one (then cellSize "WxH" is needed); maps its
  // character map's files by name (NAME.txt, NAME_map.c, NAME_map.h), where it has them;
  // pictures [{name, bytes}]. Without list, each picture goes into a cell in turn (IMAGE...);
  // list is the text of a list file (listName), whose lines name the pictures ("U+E000
  // battery.svg"). cell, char ("U+E000"), scaling ("fit", "stretch", "none"; null: fit for
  // SVG, none for the others), alphaThreshold, threshold (percent), dither ("none",
  // "floyd-steinberg", "atkinson", "bayer4"), invert, over, cols and bits: the command
  // line's options. {ok, problem, report, placed: [{picture, cell, char, addedToMap}], files
  // (the sheet and its map, as written; none when refused), cut}.
  place({sheet, name = "sheet.bmp", maps, pictures = [], list, listName = "list.txt", cell, char, scaling,
         alphaThreshold, threshold, dither, invert = false, over = false, cellSize, cols, bits, config}) {
    const number = (value) => (value == null ? undefined : Number(value));
    return this.run("place", {
      sheet: copy(sheet), name: name.replaceAll("/", "_"), config: copy(config),
      maps: Object.fromEntries(Object.entries(maps || {}).map(([file, bytes]) => [file.replaceAll("/", "_"),
                                                                                   copy(bytes)])),
      pictures: pictures.map((picture) => ({name: picture.name, bytes: copy(picture.bytes)})),
      list: list ?? undefined, listName: listName.replaceAll("/", "_"), cell: number(cell), char: char ?? undefined,
      scaling: scaling ?? undefined, alphaThreshold: number(alphaThreshold), threshold: number(threshold),
      dither: dither ?? undefined, invert: Boolean(invert), over: Boolean(over), cellSize: cellSize ?? undefined,
      cols: number(cols), bits: number(bits),
    });
  }

  // The line sample drawn with the sheet the same options make, as the camera's screen
  // draws it (as `cutimage-cli render` draws it from the files), over picture (the bytes
  // of a PNG picture) when given. {picture: {width, height, pixels} or null, notes}: notes
  // say what the sheet lacks of the text, or why no line is drawn.
  sampleLine({sample, picture, ...options}) {
    return this.run("sampleLine", {...sheetOptions(options), sample: String(sample ?? ""), picture: copy(picture)});
  }

  // What `cutimage-cli inspect NAME` tells of a font data file: status holds its summary,
  // one item a line. {ok, status, messages, warnings, files}.
  inspect(bin, name = "source000.bin") {
    return this.run("inspect", {bin: copy(bin), name});
  }

  // A compressed font data file decompressed, with its C source, as `cutimage-cli decompress`
  // leaves them: files holds both. {ok, status, messages, warnings, files}.
  decompress(bin, name = "source000.bin") {
    return this.run("decompress", {bin: copy(bin), name});
  }

  // Why the bytes of a CutImage.ini give no palette, in the command line's words; ""
  // when they do.
  configNote(config) {
    return this.run("configNote", {config: copy(config)});
  }

  // The preview's pictures: the source under the grid of the boxes, and the glyphs of
  // font data files. A draw is {picture: {width, height, zoom, pixels} or null, summary},
  // the picture at the largest zoom that fits width x height (the windows' limits).
  preview = {
    showSource: (name, bytes) => this.remember("source", "previewSource", () => ({name, bytes: copy(bytes)})),
    setBoxes: (boxes) => this.remember("boxes", "previewBoxes", () => ({...boxes})),
    showGlyphs: (files, config) => this.remember("glyphs", "previewGlyphs", () => ({
      files: Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, copy(bytes)])),
      config: copy(config),
    })),
    drawSource: (width, height) => this.run("drawSource", {width, height}),
    drawGlyphs: (width, height) => this.run("drawGlyphs", {width, height}),
  };

  // The pixel editor on the preview's source: open, pointer, run, paste, save, ... as
  // the worker's edit calls take them (cutimage-worker.js). The editor is the page's:
  // a new worker after a failure holds none.
  edit(call, args = {}) {
    const {changes, config} = args;
    return this.run(`edit${call[0].toUpperCase()}${call.slice(1)}`,
                    {...args, changes: copy(changes), config: copy(config)});
  }

  remember(what, call, args) {
    const thread = this.thread();
    this.shown[what] = [call, args];
    return thread.call(call, args());
  }
}

const cutimage = new CutImage();
// The cut's question and when it is asked (more glyphs than a file holds), for the
// page to ask before a cut.
window.cutimage = cutimage.thread().ready.then(({splitQuestion, glyphsPerFile}) =>
  Object.assign(cutimage, {splitQuestion, glyphsPerFile}));
