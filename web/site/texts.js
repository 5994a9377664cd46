// The page's own texts, in English and in Simplified Chinese, chosen by the browser's
// language. The window's captions (FontWidth, 4Bits, Compress, CutImage, DeCompress)
// and everything the commands answer stay as they are in every language: scripts and
// tests read them.
//
// In index.html an element names its text with data-text (its text), data-title (its
// tip) or data-placeholder; the English there is the page before this module runs.

export const TEXTS = {
  en: {
    intro: "A 16-colour BMP sheet of glyphs into font data files for the camera's display, in your browser: " +
      "nothing is installed and no file leaves this computer. Drop files anywhere on the page.",
    cutHeading: "Cut a sheet",
    sourceBitmap: "Source bitmap",
    noConfig: "No CutImage.ini: the default palette, pictures in greys.",
    configFrom: "Palette and Flag from {name}.",
    bits: "Bits",
    editToggle: "Edit (E)",
    pencil: "Pencil", pencilTip: "Pencil (P)",
    line: "Line", lineTip: "Line (L)",
    rectangle: "Rect", rectangleTip: "Rectangle (R)",
    filled: "Filled", filledTip: "Filled rectangle (Shift+R)",
    fill: "Fill", fillTip: "Fill (F)",
    select: "Select", selectTip: "Select (S)",
    undo: "Undo", undoTip: "Undo (Ctrl+Z)",
    redo: "Redo", redoTip: "Redo (Ctrl+Y, Ctrl+Shift+Z)",
    copy: "Copy", copyTip: "Copy (Ctrl+C)",
    cut: "Cut", cutTip: "Cut (Ctrl+X)",
    paste: "Paste", pasteTip: "Paste (Ctrl+V)",
    importPicture: "Import picture into cell…",
    importPictureTip: "Draw a PNG, BMP or SVG picture into the selected cell, as place draws it; or drop one on a cell",
    save: "Save", saveTip: "Save, downloads the sheet (Ctrl+S)",
    saveAs: "Save as…", saveAsTip: "Save under another name, downloads the sheet",
    flipH: "Flip H", flipHTip: "Flip horizontally (H)",
    flipV: "Flip V", flipVTip: "Flip vertically (V)",
    rotate180: "Rot 180", rotate180Tip: "Rotate 180°",
    rotate90: "Rot 90", rotate90Tip: "Rotate 90° clockwise",
    shiftLeftTip: "Shift left a pixel (Left)",
    shiftRightTip: "Shift right a pixel (Right)",
    shiftUpTip: "Shift up a pixel (Up)",
    shiftDownTip: "Shift down a pixel (Down)",
    invert: "Invert", invertTip: "Invert (I)",
    clear: "Clear", clearTip: "Clear (Del)",
    addRow: "Add row", addRowTip: "Add a row of cells",
    devicePixels: "As the device gets them",
    leftButton: "Left button:",
    indexTip: "Index {index} {colour}",
    chooseSource: "Choose or drop a 16-colour .bmp.",
    fontHeading: "Sheet from a font",
    fonts: "Fonts, in fallback order",
    fontsTaken: "Fonts, in fallback order: {names}",
    fontSize: "Size (pixels a line)",
    fontText: "Characters as text",
    fontChars: "Code points and ranges",
    monochrome: "1: monochrome",
    antiAliased2: "2: anti-aliased",
    antiAliased4: "4: anti-aliased",
    ink: "Ink (palette entry)",
    auto: "auto",
    outline: "Outline",
    none: "none",
    shadow: "Shadow",
    shadowAt: "at",
    encoding: "Encoding",
    fromTheFont: "from the font",
    encodingTip: "The legacy encoding of a bitmap font whose registry is missing or wrong, and of a raw dot matrix: " +
      "GB2312, BIG5, KOI8-R, ...",
    rawDotMatrix: "Raw dot matrix",
    rawTip: "The font is a header-less file of glyphs of W x H pixels at 1 bit, in the encoding's order",
    sampleText: "Sample text",
    sampleTip: "a line drawn as the camera's screen draws it",
    samplePicture: "over the picture",
    noPicture: "No picture",
    makeSheet: "Make sheet",
    cutThisSheet: "Cut this sheet",
    inspectHeading: "Inspect and DeCompress",
    fontDataFile: "Font data file",
    filesHeading: "Files made",
    downloadZip: "Download all as .zip",
    yes: "Yes", no: "No", cancel: "Cancel", discard: "Discard",
    loading: "Loading…",
    ready: "Ready.",
    working: "Working…",
    stopped: "CutImage stopped: {error}",
    editing: "Editing {name}: draw with the left button, index 0 with the right.",
    saveSheetAs: "Save the sheet as",
    saved: "Saved {name}: the cut reads the saved pixels.",
  },
  zh: {
    intro: "在浏览器中把 16 色 BMP 字模图切割成相机显示屏用的字库数据文件：无需安装，文件不会离开这台电脑。" +
      "可将文件拖放到页面任意处。",
    cutHeading: "切割字模图",
    sourceBitmap: "源位图",
    noConfig: "没有 CutImage.ini：使用默认调色板，图片以灰度显示。",
    configFrom: "调色板和 Flag 取自 {name}。",
    bits: "位数",
    editToggle: "编辑 (E)",
    pencil: "铅笔", pencilTip: "铅笔 (P)",
    line: "直线", lineTip: "直线 (L)",
    rectangle: "矩形", rectangleTip: "矩形 (R)",
    filled: "实心", filledTip: "实心矩形 (Shift+R)",
    fill: "填充", fillTip: "填充 (F)",
    select: "选择", selectTip: "选择 (S)",
    undo: "撤销", undoTip: "撤销 (Ctrl+Z)",
    redo: "重做", redoTip: "重做 (Ctrl+Y, Ctrl+Shift+Z)",
    copy: "复制", copyTip: "复制 (Ctrl+C)",
    cut: "剪切", cutTip: "剪切 (Ctrl+X)",
    paste: "粘贴", pasteTip: "粘贴 (Ctrl+V)",
    importPicture: "导入图片到格…",
    importPictureTip: "像 place 一样把 PNG、BMP 或 SVG 图片画进选中的格；也可把图片拖放到格上",
    save: "保存", saveTip: "保存，下载字模图 (Ctrl+S)",
    saveAs: "另存为…", saveAsTip: "以其他文件名保存，下载字模图",
    flipH: "水平翻转", flipHTip: "水平翻转 (H)",
    flipV: "垂直翻转", flipVTip: "垂直翻转 (V)",
    rotate180: "转 180°", rotate180Tip: "旋转 180°",
    rotate90: "转 90°", rotate90Tip: "顺时针旋转 90°",
    shiftLeftTip: "左移一个像素 (Left)",
    shiftRightTip: "右移一个像素 (Right)",
    shiftUpTip: "上移一个像素 (Up)",
    shiftDownTip: "下移一个像素 (Down)",
    invert: "反色", invertTip: "反色 (I)",
    clear: "清除", clearTip: "清除 (Del)",
    addRow: "添加一行", addRowTip: "添加一行格",
    devicePixels: "按设备所得显示",
    leftButton: "左键：",
    indexTip: "索引 {index} {colour}",
    chooseSource: "选择或拖入一个 16 色 .bmp 文件。",
    fontHeading: "用字体生成字模图",
    fonts: "字体，按后备顺序",
    fontsTaken: "字体，按后备顺序：{names}",
    fontSize: "字号（每行像素）",
    fontText: "字符（文本）",
    fontChars: "码位与范围",
    monochrome: "1：单色",
    antiAliased2: "2：抗锯齿",
    antiAliased4: "4：抗锯齿",
    ink: "墨色（调色板项）",
    auto: "自动",
    outline: "描边",
    none: "无",
    shadow: "阴影",
    shadowAt: "偏移",
    encoding: "编码",
    fromTheFont: "取自字体",
    encodingTip: "点阵字体的注册编码缺失或有误时所用的传统编码，也是原始点阵文件的编码：GB2312、BIG5、KOI8-R 等",
    rawDotMatrix: "原始点阵",
    rawTip: "字体为无文件头的点阵文件：每个字形 W x H 像素、1 位，按编码顺序排列",
    sampleText: "示例文字",
    sampleTip: "一行文字，按相机屏幕的画法绘制",
    samplePicture: "画在图片上",
    noPicture: "不用图片",
    makeSheet: "生成字模图",
    cutThisSheet: "切割此字模图",
    inspectHeading: "查看与 DeCompress",
    fontDataFile: "字库数据文件",
    filesHeading: "生成的文件",
    downloadZip: "全部下载为 .zip",
    yes: "是", no: "否", cancel: "取消", discard: "放弃",
    loading: "正在加载…",
    ready: "就绪。",
    working: "正在处理…",
    stopped: "CutImage 已停止：{error}",
    editing: "正在编辑 {name}：左键绘制，右键画索引 0。",
    saveSheetAs: "字模图另存为",
    saved: "已保存 {name}：切割读取保存后的像素。",
  },
};

// "zh" for a browser in any Chinese (zh, zh-CN, zh-Hans-SG...), else "en".
export function languageOf(browserLanguage) {
  return /^zh\b/i.test(browserLanguage || "") ? "zh" : "en";
}

export const language = languageOf(globalThis.navigator?.language);

// The text of key in the page's language, {name}s replaced by values'.
export function text(key, values = {}) {
  const template = TEXTS[language][key] ?? TEXTS.en[key];
  if (template === undefined) throw new Error(`no text ${key}`);
  return template.replace(/\{(\w+)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));
}

// Puts the page's language into the elements that name a text.
export function translatePage(root) {
  for (const [attribute, property] of [["text", "textContent"], ["title", "title"], ["placeholder", "placeholder"]]) {
    for (const element of root.querySelectorAll(`[data-${attribute}]`)) element[property] = text(element.dataset[attribute]);
  }
  root.documentElement.lang = language === "zh" ? "zh-CN" : "en";
}

if (globalThis.document) translatePage(document);
