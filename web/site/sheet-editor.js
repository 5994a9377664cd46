// The pixel editor of the page's "Source and grid" canvas: the Edit toggle, the tool
// bar, the swatches, the pointer and the keys, carried out by the editor session in
// the module's worker. The page only turns its events into the session's calls,
// paints the rectangles each call answers, puts the session's clipboard text on the
// browser's clipboard, asks the editor's questions in its dialog, downloads a saved
// sheet and keeps the unsaved changes in its storage.
import {text} from "./texts.js";
import {forgetUnsaved, keepUnsaved, takeUnsaved} from "./unsaved-store.js";

const $ = (id) => document.getElementById(id);

// The key as the editor's key table writes it: "P", "Shift+R", "Ctrl+Shift+Z", "Left", "Del".
function keyName(event) {
  const names = {ArrowLeft: "Left", ArrowRight: "Right", ArrowUp: "Up", ArrowDown: "Down", Delete: "Del"};
  const key = names[event.key] ?? (event.key.length === 1 ? event.key.toUpperCase() : event.key);
  return [event.ctrlKey || event.metaKey ? "Ctrl" : "", event.shiftKey ? "Shift" : "", key].filter(Boolean).join("+");
}

const typingIn = (target) => target instanceof HTMLElement && target.matches("input, textarea, select");

// Asks text in the page's dialog; labels name the buttons ({yes, no, cancel}, cancel
// left out for a Yes/No question). Answers "yes", "no" or "cancel" (Escape: the last).
export function ask(text, labels) {
  const dialog = $("question");
  $("question-text").textContent = text;
  for (const answer of ["yes", "no", "cancel"]) {
    const button = $(`answer-${answer}`);
    button.textContent = labels[answer] ?? "";
    button.hidden = !labels[answer];
    button.onclick = () => dialog.close(answer);
  }
  return new Promise((resolve) => {
    dialog.onclose = () => resolve(dialog.returnValue || (labels.cancel ? "cancel" : "no"));
    dialog.returnValue = "";
    dialog.showModal();
  });
}

export class SheetEditorOnPage {
  // page: {cutimage, readRequest() (the boxes and bit depth), writeRequest(request),
  // source() ({name, bytes} shown, or null), config() (CutImage.ini's bytes or null),
  // saved(name, bytes) (the saved sheet becomes the page's source), closed() (the
  // preview shows the source again), showOutcome({ok, status, messages, warnings})}.
  constructor(page) {
    this.page = page;
    this.session = null;  // {name, source (bytes as last saved), changed}
    this.clipboard = "";  // the last copy, where the browser's clipboard takes none
    this.calls = Promise.resolve();  // the pointer's calls, in order
    this.waitingMove = null;
    this.keys = [];
    this.canvas = $("source-canvas");
    this.listen();
  }

  get active() {
    return this.session !== null;
  }

  // --- Opening and closing ---

  // changes: the unsaved changes kept of this source, offered back once open.
  async open(changes = null) {
    const source = this.page.source();
    if (!source) return false;
    const [width, height] = this.viewSize();
    const opened = await this.edit("open", {boxes: this.page.readRequest(), width, height, changes});
    if (opened.problem) {
      this.page.showOutcome({ok: false, messages: [opened.problem]});
      $("edit-toggle").checked = false;
      return false;
    }
    this.session = {name: source.name, source: source.bytes, changed: false};
    this.keys = opened.keys;
    if (opened.request) this.page.writeRequest(opened.request);
    this.showSwatches(opened.palette);
    $("edit-toggle").checked = true;
    $("edit-tools").hidden = false;
    this.canvas.classList.add("editing");
    this.paint(opened);
    this.page.showOutcome({ok: true, warnings: opened.warnings,
                           status: [text("editing", {name: source.name})]});
    if (opened.recoveryQuestion) {
      const restore = (await ask(opened.recoveryQuestion, {yes: text("yes"), no: text("no")})) === "yes";
      const restored = await this.edit("restore", {restore});
      if (restored.problem) this.page.showOutcome({ok: false, messages: [restored.problem]});
      if (restore && !restored.problem) {
        this.page.writeRequest(restored.request);
        this.show(restored);
      } else {
        await forgetUnsaved();
      }
    }
    this.updateTitle();
    this.timer = setInterval(() => this.keepChanges().catch(() => {}), 1000);
    return true;
  }

  // Closing with unsaved changes asks Save / Discard / Cancel. False: still editing.
  async close() {
    if (!this.session) return true;
    if (!(await this.askBefore("close", {yes: text("save"), no: text("discard"), cancel: text("cancel")}))) return false;
    clearInterval(this.timer);
    await this.edit("close");
    this.session = null;
    $("edit-toggle").checked = false;
    $("edit-tools").hidden = true;
    $("edit-pointer").textContent = "";
    this.canvas.classList.remove("editing");
    this.updateTitle();
    await this.page.closed();
    return true;
  }

  async toggle() {
    if (this.session) await this.close();
    else await this.open();
    $("edit-toggle").checked = this.active;
  }

  // The changes kept from before a reload, offered back with their sheet as the source.
  async offerKeptChanges(setSource) {
    const kept = await takeUnsaved().catch(() => undefined);
    if (!kept) return;
    await setSource(kept.name, kept.source);
    if (!(await this.open(kept.changes))) await forgetUnsaved();
  }

  // --- Saving ---

  // Saves over the source: the sheet downloads as NAME.bmp and becomes the page's source.
  async save() {
    const saved = await this.edit("save");
    if (saved.problem) {
      this.page.showOutcome({ok: false, messages: [saved.problem]});
      return false;
    }
    await this.afterSave(saved.bytes);
    return true;
  }

  // Save As: the sheet downloads under the name typed, which becomes the source's.
  async saveAs() {
    const typed = window.prompt(text("saveSheetAs"), this.session.name)?.trim();
    if (!typed) return false;
    const name = /\.bmp$/i.test(typed) ? typed : `${typed}.bmp`;
    const saved = await this.edit("saveAs", {name});
    if (saved.problem) {
      this.page.showOutcome({ok: false, messages: [saved.problem]});
      return false;
    }
    this.session.name = name;
    await this.afterSave(saved.bytes);
    return true;
  }

  async afterSave(bytes) {
    const {name} = this.session;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], {type: "image/bmp"}));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    this.session.source = bytes;
    this.session.changed = false;
    this.updateTitle();
    await forgetUnsaved();
    this.page.saved(name, bytes);
    this.page.showOutcome({ok: true, status: [text("saved", {name})]});
  }

  // Before a cut: with unsaved changes, the editor's question (Yes saves, No cuts
  // the sheet as last saved, Cancel stops). True: the cut may go on.
  beforeCut() {
    return this.askBefore("cut", {yes: text("yes"), no: text("no"), cancel: text("cancel")});
  }

  // The editor's question before what ("cut", "close") when there are unsaved
  // changes, in the page's dialog. True: what may go on.
  async askBefore(what, labels) {
    if (!this.session || !this.session.changed) return true;
    const {question} = await this.edit("before", {what, answer: ""});
    if (!question) return true;
    const answer = await ask(question, labels);
    const outcome = await this.edit("before", {what, answer});
    if (outcome.messages.length) this.page.showOutcome({ok: false, messages: outcome.messages});
    if (answer === "yes" && outcome.go) await this.afterSave(outcome.bytes);
    if (answer === "no" && what === "close") await forgetUnsaved();
    return outcome.go;
  }

  // While there are unsaved changes, the editor writes them out when due; the page
  // keeps them (or forgets them, once undone back to the saved sheet).
  async keepChanges() {
    if (!this.session) return;
    const session = this.session;
    const kept = await this.edit("keepChanges");
    if (!kept.written || this.session !== session) return;
    if (kept.changes) await keepUnsaved({name: session.name, source: session.source, changes: kept.changes});
    else await forgetUnsaved();
  }

  // --- The editor's calls and what they answer ---

  edit(call, args) {
    return this.page.cutimage.edit(call, args);
  }

  viewSize() {
    return [Math.max(64, this.canvas.parentElement.clientWidth), 2048];
  }

  // An edit's answer: its pixels painted, its problem said, the title's mark.
  show(answer) {
    this.paint(answer);
    if (answer.problem) this.page.showOutcome({ok: false, messages: [answer.problem]});
    if (answer.changed !== undefined && this.session && answer.changed !== this.session.changed) {
      this.session.changed = answer.changed;
      this.updateTitle();
    }
  }

  paint({canvas, drawn}) {
    if (canvas && (this.canvas.width !== canvas.width || this.canvas.height !== canvas.height)) {
      this.canvas.width = canvas.width;
      this.canvas.height = canvas.height;
    }
    if (drawn) {
      this.canvas.getContext("2d").putImageData(new ImageData(drawn.pixels, drawn.width, drawn.height),
                                                drawn.x, drawn.y);
    }
  }

  updateTitle() {
    document.title = this.session ? `${this.session.name}${this.session.changed ? "*" : ""} - CutImage` : "CutImage";
  }

  async run(command) {
    const answer = await this.edit("run", {command});
    this.show(answer);
    if ((command === "copy" || command === "cut") && !answer.problem) {
      this.clipboard = answer.clipboardText;
      // The browser's clipboard where the page may write it; the page's own copy always.
      await navigator.clipboard?.writeText(answer.clipboardText).catch(() => {});
    }
  }

  // text: the browser clipboard's, when it gave any; the page's own copy otherwise,
  // or when the clipboard's text is none of the editor's.
  async paste(text) {
    let answer = await this.edit("paste", {text: text || this.clipboard});
    if (answer.problem && text && this.clipboard && text !== this.clipboard) {
      answer = await this.edit("paste", {text: this.clipboard});
    }
    this.show(answer);
  }

  // A picture file (PNG, BMP, SVG) into the selected cell, or dropped at a point of
  // the canvas into the cell there, as place draws it. A refusal is shown, and
  // nothing changes.
  async importPicture(file, at = null) {
    if (!this.session || !file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    this.show(await this.edit("importPicture", {name: file.name, bytes, at}));
  }

  async chooseTool(tool) {
    await this.edit("tool", {tool});
    for (const button of document.querySelectorAll("[data-tool]")) {
      button.classList.toggle("chosen", button.dataset.tool === tool);
    }
  }

  async chooseIndex(index) {
    await this.edit("index", {index});
    for (const swatch of $("swatches").children) {
      swatch.classList.toggle("chosen", Number(swatch.dataset.index) === index);
    }
  }

  showSwatches(palette) {
    $("swatches").replaceChildren(...palette.map((colour, index) => {
      const swatch = Object.assign(document.createElement("button"), {id: `swatch-${index}`, textContent: index,
                                                                         title: text("indexTip", {index, colour})});
      swatch.dataset.index = index;
      swatch.style.background = colour;
      // A number readable on dark and light colours alike.
      const [r, g, b] = [1, 3, 5].map((at) => parseInt(colour.slice(at, at + 2), 16));
      swatch.style.color = r * 0.3 + g * 0.59 + b * 0.11 > 128 ? "#000" : "#fff";
      swatch.classList.toggle("chosen", index === 1);  // the editor's first index
      return swatch;
    }));
    for (const button of document.querySelectorAll("[data-tool]")) {
      button.classList.toggle("chosen", button.dataset.tool === "pencil");
    }
    $("edit-device").checked = false;
  }

  // The six boxes or the bit depth changed: the grid follows.
  async boxesChanged() {
    this.paint(await this.edit("boxes", this.page.readRequest()));
  }

  async showDevicePixels(on) {
    this.paint(await this.edit("devicePixels", {on, config: this.page.config()}));
  }

  // --- The pointer ---

  // Calls go one after another; moves meanwhile are merged into the last.
  queue(action) {
    this.calls = this.calls.then(action).catch((error) =>
      this.page.showOutcome({ok: false, messages: [text("stopped", {error: error.message || error})]}));
    return this.calls;
  }

  pointer(kind, event) {
    const point = {x: Math.floor(event.offsetX), y: Math.floor(event.offsetY)};
    if (kind === "move") {
      if (this.waitingMove) {
        Object.assign(this.waitingMove, point);
        return;
      }
      this.waitingMove = point;
    }
    const args = kind === "move" ? this.waitingMove : {...point, right: event.button === 2};
    this.queue(async () => {
      if (kind === "move") this.waitingMove = null;
      if (!this.session) return;
      const answer = await this.edit("pointer", {kind, ...args});
      this.show(answer);
      $("edit-pointer").textContent = answer.pointerText ?? "";
    });
  }

  listen() {
    const canvas = this.canvas;
    canvas.addEventListener("pointerdown", (event) => {
      if (!this.session || (event.button !== 0 && event.button !== 2)) return;
      event.preventDefault();
      canvas.setPointerCapture(event.pointerId);
      this.pointer("down", event);
    });
    canvas.addEventListener("pointermove", (event) => this.session && this.pointer("move", event));
    for (const kind of ["pointerup", "pointercancel"]) {
      canvas.addEventListener(kind, (event) => this.session && this.pointer("up", event));
    }
    canvas.addEventListener("contextmenu", (event) => this.session && event.preventDefault());
    canvas.addEventListener("dragover", (event) => {
      if (!this.session || !event.dataTransfer?.types.includes("Files")) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = "copy";
    });
    canvas.addEventListener("drop", (event) => {
      if (!this.session) return;
      event.preventDefault();
      const file = event.dataTransfer?.files[0];
      const at = {x: Math.floor(event.offsetX), y: Math.floor(event.offsetY)};
      this.queue(() => this.importPicture(file, at));
    });

    document.addEventListener("keydown", (event) => this.key(event));
    document.addEventListener("paste", (event) => {
      if (!this.session || typingIn(event.target)) return;
      event.preventDefault();
      this.queue(() => this.paste(event.clipboardData?.getData("text/plain") ?? ""));
    });
    $("edit-toggle").addEventListener("change", () => this.queue(() => this.toggle()));
    for (const button of document.querySelectorAll("[data-tool]")) {
      button.addEventListener("click", () => this.queue(() => this.chooseTool(button.dataset.tool)));
    }
    for (const button of document.querySelectorAll("[data-command]")) {
      button.addEventListener("click", () => this.queue(() => this.run(button.dataset.command)));
    }
    $("swatches").addEventListener("click", (event) => {
      const index = event.target.dataset?.index;
      if (index !== undefined) this.queue(() => this.chooseIndex(Number(index)));
    });
    $("edit-paste").addEventListener("click", () => this.queue(async () =>
      this.paste(await (navigator.clipboard?.readText() ?? Promise.resolve("")).catch(() => ""))));
    $("edit-import").addEventListener("click", () => $("edit-import-file").click());
    $("edit-import-file").addEventListener("change", () => {
      const file = $("edit-import-file").files[0];
      $("edit-import-file").value = "";  // the same file chosen again is a change too
      this.queue(() => this.importPicture(file));
    });
    $("edit-save").addEventListener("click", () => this.queue(() => this.save()));
    $("edit-save-as").addEventListener("click", () => this.queue(() => this.saveAs()));
    $("edit-device").addEventListener("change",
                                      () => this.queue(() => this.showDevicePixels($("edit-device").checked)));
  }

  key(event) {
    if (event.altKey || typingIn(event.target) || $("question").open) return;
    const name = keyName(event);
    if (name === "E" && this.page.source()) {
      event.preventDefault();
      this.queue(() => this.toggle());
      return;
    }
    if (!this.session) return;
    if (name === "Ctrl+S") {
      event.preventDefault();
      this.queue(() => this.save());
      return;
    }
    const shortcut = this.keys.find((each) => each.keys === name);
    if (!shortcut) return;
    event.preventDefault();
    this.queue(() => (shortcut.tool ? this.chooseTool(shortcut.tool) : this.run(shortcut.command)));
  }
}
