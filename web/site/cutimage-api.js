// window.cutimage: the command line's commands for scripts, tests and the page.
// Each call writes its inputs into a fresh folder of the module's in-memory file
// system, runs the very command line cutimage-cli would run there, and returns
// the lines it printed and the files it wrote; the folder is removed afterwards.

const programName = "cutimage-cli";

class CutImage {
  constructor(module, printed) {
    this.module = module;
    this.printed = printed;  // the lines of the command running now
    this.jobs = 0;
    // Questions no option answered; the page asks its user instead.
    module.askYesNo = () => true;
  }

  // A ready-made sheet of glyphs into font data files, as `cutimage-cli cut source.bmp ...`.
  // split: true or false answers "limited in 256 ?"; left out, askYesNo answers it.
  cut({source, width, height, cols, rows, offsetX = 0, offsetY = 0, bits = 4, compress = false, split, config,
       name = "source.bmp"}) {
    const args = ["cut", name, "--width", width, "--height", height, "--cols", cols, "--rows", rows,
                  "--offset-x", offsetX, "--offset-y", offsetY, "--bits", bits];
    if (compress) args.push("--compress");
    if (split != null) args.push(split ? "--split" : "--no-split");
    const inputs = {[name]: source};
    if (config) {
      inputs["config/CutImage.ini"] = config;
      args.push("--config-dir", "config");
    }
    return this.run(args, inputs);
  }

  // A glyph sheet from fonts (fallback order), as `cutimage-cli sheet sheet.bmp ...`: chars
  // are code points and ranges ("0x20-0x7E,U+3000"), text the characters typed. A font is
  // its bytes, or {name, bytes} to be named so in what the command prints.
  sheet({fonts, size, chars, text, bits, cols, config, name = "sheet.bmp"}) {
    const args = ["sheet", name];
    const inputs = {};
    (fonts || []).forEach((font, i) => {
      const fontName = font instanceof Uint8Array ? `font${i + 1}` : font.name.replaceAll("/", "_");
      const path = `fonts/${i + 1}/${fontName}`;  // a folder each: two fonts may share a name
      inputs[path] = font instanceof Uint8Array ? font : font.bytes;
      args.push("--font", path);
    });
    args.push("--size", size);
    if (chars) args.push("--chars", chars);
    if (text) {
      inputs["characters.txt"] = new TextEncoder().encode(text);
      args.push("--chars-file", "characters.txt");
    }
    if (bits != null) args.push("--bits", bits);
    if (cols != null) args.push("--cols", cols);
    if (config) {
      inputs["config/CutImage.ini"] = config;
      args.push("--config-dir", "config");
    }
    args.push("--threads", 1);  // the module has one thread
    return this.run(args, inputs);
  }

  // What `cutimage-cli inspect NAME` prints of a font data file.
  inspect(bin, name = "source000.bin") {
    return this.run(["inspect", name], {[name]: bin}).status.map((line) => line + "\n").join("");
  }

  // A compressed font data file decompressed, with its C source, as `cutimage-cli decompress`
  // leaves them: files holds both.
  decompress(bin, name = "source000.bin") {
    return this.run(["decompress", name], {[name]: bin}, {keep: [name]});
  }

  // Runs cutimage-cli with args in a fresh folder holding inputs (name -> bytes); files are
  // those it wrote there, and of the inputs only those named in keep.
  run(args, inputs, {keep = []} = {}) {
    const FS = this.module.FS;
    const folder = `/jobs/${++this.jobs}`;
    makeFolders(FS, folder);
    for (const [name, bytes] of Object.entries(inputs)) {
      makeFolders(FS, `${folder}/${name}`.replace(/\/[^/]*$/, ""));
      FS.writeFile(`${folder}/${name}`, bytes);
    }
    this.printed.length = 0;
    try {
      FS.chdir(folder);
      const exitStatus = this.module.runCommandLine([programName, ...args.map(String)]);
      const files = {};
      for (const name of FS.readdir(folder)) {
        const path = `${folder}/${name}`;
        if (FS.isFile(FS.stat(path).mode) && (!(name in inputs) || keep.includes(name))) {
          files[name] = FS.readFile(path);
        }
      }
      return {ok: exitStatus === 0, status: [...this.printed], files};
    } finally {
      FS.chdir("/");
      removeTree(FS, folder);  // also when the module failed: its memory is the page's
    }
  }
}

// Makes the folder at path and those it lies in, where missing.
export function makeFolders(FS, path) {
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

window.cutimage = (async () => {
  const printed = [];
  const module = await createCutImageModule({print: (line) => printed.push(line),
                                             printErr: (line) => printed.push(line)});
  return new CutImage(module, printed);
})();
