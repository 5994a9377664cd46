<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CutImage.exe</name>
    <message>
        <source>Sheet from a font...</source>
        <translation>用字体生成字模图...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Edit the sheet</source>
        <translation>编辑字模图</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>铅笔</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>直线</translation>
    </message>
    <message>
        <source>Rect</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>实心</translation>
    </message>
    <message>
        <source>Filled rectangle</source>
        <translation>实心矩形</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Select cells or pixels</source>
        <translation>选择格或像素</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Import picture into cell...</source>
        <translation>导入图片到格...</translation>
    </message>
    <message>
        <source>Draw a PNG, BMP or SVG picture into the selected cell; or drop one on a cell</source>
        <translation>把 PNG、BMP 或 SVG 图片画进选中的格；也可把图片拖放到格上</translation>
    </message>
    <message>
        <source>Flip H</source>
        <translation>水平翻转</translation>
    </message>
    <message>
        <source>Flip horizontally</source>
        <translation>水平翻转</translation>
    </message>
    <message>
        <source>Flip V</source>
        <translation>垂直翻转</translation>
    </message>
    <message>
        <source>Flip vertically</source>
        <translation>垂直翻转</translation>
    </message>
    <message>
        <source>Rotate by 180°</source>
        <translation>旋转 180°</translation>
    </message>
    <message>
        <source>Rotate by 90° clockwise</source>
        <translation>顺时针旋转 90°</translation>
    </message>
    <message>
        <source>Shift left by one pixel</source>
        <translation>左移一个像素</translation>
    </message>
    <message>
        <source>Shift right by one pixel</source>
        <translation>右移一个像素</translation>
    </message>
    <message>
        <source>Shift up by one pixel</source>
        <translation>上移一个像素</translation>
    </message>
    <message>
        <source>Shift down by one pixel</source>
        <translation>下移一个像素</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>反色</translation>
    </message>
    <message>
        <source>Invert the colour indices</source>
        <translation>反转颜色索引</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Clear to index 0</source>
        <translation>清为索引 0</translation>
    </message>
    <message>
        <source>+ Row</source>
        <translation>+ 行</translation>
    </message>
    <message>
        <source>Add a row of cells below the grid</source>
        <translation>在网格下方添加一行格</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Show the pixels as the device gets them</source>
        <translation>按设备所得显示像素</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>所有文件</translation>
    </message>
    <message>
        <source>UTF-8 texts</source>
        <translation>UTF-8 文本</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>字号</translation>
    </message>
    <message>
        <source>Bits</source>
        <translation>位数</translation>
    </message>
    <message>
        <source>Cell</source>
        <translation>格</translation>
    </message>
    <message>
        <source>Glyphs a row</source>
        <translation>每行字数</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>墨色</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>描边</translation>
    </message>
    <message>
        <source>Outline px</source>
        <translation>描边宽</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>阴影</translation>
    </message>
    <message>
        <source>Shadow at</source>
        <translation>阴影偏移</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Ranges</source>
        <translation>范围</translation>
    </message>
    <message>
        <source>Text file</source>
        <translation>文本文件</translation>
    </message>
    <message>
        <source>Strict: refuse characters the font lacks</source>
        <translation>严格：拒绝字体中缺少的字符</translation>
    </message>
    <message>
        <source>Make sheet</source>
        <translation>生成字模图</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>适合</translation>
    </message>
    <message>
        <source>Source and grid</source>
        <translation>源图与网格</translation>
    </message>
    <message>
        <source>Glyphs</source>
        <translation>字形</translation>
    </message>
    <message>
        <source>Another program holds the clipboard: nothing was put on it</source>
        <translation>另一个程序占用着剪贴板：未放入任何内容</translation>
    </message>
    <message>
        <source>Colour index %1 for the left button (the right one draws 0)</source>
        <translation>左键画颜色索引 %1（右键画 0）</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>已保存 %1</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>编码</translation>
    </message>
    <message>
        <source>Raw WxH</source>
        <translation>原始点阵 宽x高</translation>
    </message>
    <message>
        <source>Raw bits</source>
        <translation>点阵位序</translation>
    </message>
    <message>
        <source>Text&apos;s code</source>
        <translation>文本编码</translation>
    </message>
    <message>
        <source>Sample text</source>
        <translation>示例文字</translation>
    </message>
    <message>
        <source>Picture...</source>
        <translation>图片...</translation>
    </message>
    <message>
        <source>No picture</source>
        <translation>不用图片</translation>
    </message>
    <message>
        <source>PNG pictures</source>
        <translation>PNG 图片</translation>
    </message>
</context>
<context>
    <name>cutimage::app::EditToolBar</name>
    <message>
        <source>Pencil</source>
        <translation>铅笔</translation>
    </message>
    <message>
        <source>Pencil: draws where the pointer drags, inside the cell it began in</source>
        <translation>铅笔：沿指针拖动处绘制，限于起笔所在的格内</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>直线</translation>
    </message>
    <message>
        <source>Line: from where the button goes down to where it comes up</source>
        <translation>直线：从按下按钮处画到松开按钮处</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Rectangle: its outline, between the press and the release</source>
        <translation>矩形：在按下与松开之间画出边框</translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>实心</translation>
    </message>
    <message>
        <source>Filled rectangle: between the press and the release</source>
        <translation>实心矩形：填满按下与松开之间的区域</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>Fill: the pixels of one colour joined to the one clicked</source>
        <translation>填充：与所点像素相连的同色像素</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Select: a click selects a cell, a drag the cells (or pixels) between</source>
        <translation>选择：单击选中一格，拖动选中其间的格（或像素）</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Cut the selected cells (or the cell last clicked) to the clipboard</source>
        <translation>将选中的格（或最后单击的格）剪切到剪贴板</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copy the selected cells (or the cell last clicked) to the clipboard</source>
        <translation>将选中的格（或最后单击的格）复制到剪贴板</translation>
    </message>
    <message>
        <source>Flip ↔</source>
        <translation>翻转 ↔</translation>
    </message>
    <message>
        <source>Flip the selected cells left to right</source>
        <translation>将选中的格左右翻转</translation>
    </message>
    <message>
        <source>Flip ↕</source>
        <translation>翻转 ↕</translation>
    </message>
    <message>
        <source>Flip the selected cells upside down</source>
        <translation>将选中的格上下翻转</translation>
    </message>
    <message>
        <source>Rotate the selected cells by 180°</source>
        <translation>将选中的格旋转 180°</translation>
    </message>
    <message>
        <source>Rotate the selected cells by 90° clockwise</source>
        <translation>将选中的格顺时针旋转 90°</translation>
    </message>
    <message>
        <source>Shift the selected cells&apos; pixels one to the left</source>
        <translation>将选中格的像素左移一位</translation>
    </message>
    <message>
        <source>Shift the selected cells&apos; pixels one to the right</source>
        <translation>将选中格的像素右移一位</translation>
    </message>
    <message>
        <source>Shift the selected cells&apos; pixels one up</source>
        <translation>将选中格的像素上移一位</translation>
    </message>
    <message>
        <source>Shift the selected cells&apos; pixels one down</source>
        <translation>将选中格的像素下移一位</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>反色</translation>
    </message>
    <message>
        <source>Invert the colour indices of the selected cells (15 - index)</source>
        <translation>反转选中格的颜色索引（15 - 索引）</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Clear the selected cells to index 0</source>
        <translation>将选中的格清为索引 0</translation>
    </message>
    <message>
        <source>Add row</source>
        <translation>添加一行</translation>
    </message>
    <message>
        <source>Add a row of empty cells below the grid</source>
        <translation>在网格下方添加一行空格</translation>
    </message>
    <message>
        <source> or </source>
        <translation> 或 </translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Edit the sheet&apos;s pixels (E)</source>
        <translation>编辑字模图的像素 (E)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save the sheet (Ctrl+S)</source>
        <translation>保存字模图 (Ctrl+S)</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>另存为…</translation>
    </message>
    <message>
        <source>Save the sheet as another file</source>
        <translation>将字模图另存为其他文件</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Paste into the selected cell (or the cell last clicked) (Ctrl+V)</source>
        <translation>粘贴到选中的格（或最后单击的格）(Ctrl+V)</translation>
    </message>
    <message>
        <source>Import picture into cell…</source>
        <translation>导入图片到格…</translation>
    </message>
    <message>
        <source>Draw a PNG, BMP or SVG picture into the selected cell (or the cell last clicked), as place draws it; a picture file dropped on a cell goes into that cell</source>
        <translation>像 place 一样把 PNG、BMP 或 SVG 图片画进选中的格（或最后单击的格）；拖放到格上的图片文件放进该格</translation>
    </message>
    <message>
        <source>As the device gets them</source>
        <translation>按设备所得显示</translation>
    </message>
    <message>
        <source>Show the pixels as the cut sends them to the device: through the palette and Flag of CutImage.ini</source>
        <translation>按切割送往设备的样子显示像素：经过调色板和 CutImage.ini 的 Flag</translation>
    </message>
    <message>
        <source>Colour %1 for the left button; the right button draws colour 0</source>
        <translation>左键画颜色 %1；右键画颜色 0</translation>
    </message>
</context>
<context>
    <name>cutimage::app::FontTab</name>
    <message>
        <source>Fonts</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>所有文件</translation>
    </message>
    <message>
        <source>UTF-8 texts</source>
        <translation>UTF-8 文本</translation>
    </message>
    <message>
        <source>PNG pictures</source>
        <translation>PNG 图片</translation>
    </message>
    <message>
        <source>TrueType, OpenType, BDF or PCF fonts, in fallback order, separated by ;</source>
        <translation>TrueType、OpenType、BDF 或 PCF 字体，按后备顺序，以 ; 分隔</translation>
    </message>
    <message>
        <source>characters typed or pasted: each once, in order</source>
        <translation>键入或粘贴的字符：每个一次，依次排列</translation>
    </message>
    <message>
        <source>a UTF-8 text: its characters</source>
        <translation>UTF-8 文本：取其中的字符</translation>
    </message>
    <message>
        <source>from the fonts, or WIDTHxHEIGHT</source>
        <translation>取自字体，或 宽x高</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>The palette entry of the ink; empty: the one that stands out most from entry 0</source>
        <translation>墨色的调色板项；留空：与第 0 项反差最大的一项</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>The palette entry of an outline around every glyph (2 or 4 bits)</source>
        <translation>每个字形外围描边的调色板项（2 或 4 位）</translation>
    </message>
    <message>
        <source>The palette entry of a shadow under every glyph (2 or 4 bits)</source>
        <translation>每个字形下方阴影的调色板项（2 或 4 位）</translation>
    </message>
    <message>
        <source>DX,DY: the shadow&apos;s pixels right and down of the ink</source>
        <translation>DX,DY：阴影相对墨色向右、向下偏移的像素数</translation>
    </message>
    <message>
        <source>Strict: refuse characters the font lacks</source>
        <translation>严格：拒绝字体中缺少的字符</translation>
    </message>
    <message>
        <source>Make sheet</source>
        <translation>生成字模图</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>字号</translation>
    </message>
    <message>
        <source>Bits</source>
        <translation>位数</translation>
    </message>
    <message>
        <source>Cell</source>
        <translation>格</translation>
    </message>
    <message>
        <source>Glyphs a row</source>
        <translation>每行字数</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>墨色</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>描边</translation>
    </message>
    <message>
        <source>wide</source>
        <translation>宽</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>阴影</translation>
    </message>
    <message>
        <source>at</source>
        <translation>偏移</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Ranges</source>
        <translation>范围</translation>
    </message>
    <message>
        <source>Text file</source>
        <translation>文本文件</translation>
    </message>
    <message>
        <source>from the font</source>
        <translation>取自字体</translation>
    </message>
    <message>
        <source>The legacy encoding of a bitmap font whose registry is missing or wrong, and of a raw dot matrix: GB2312, GBK, BIG5, JISX0208, KSC5601, ISO8859-5, KOI8-R, ...</source>
        <translation>点阵字体的注册编码缺失或有误时所用的传统编码，也是原始点阵文件的编码：GB2312、GBK、BIG5、JISX0208、KSC5601、ISO8859-5、KOI8-R 等</translation>
    </message>
    <message>
        <source>The font is a raw dot matrix: a header-less file of glyphs of W x H pixels at 1 bit, in the encoding&apos;s order</source>
        <translation>字体为原始点阵：无文件头，每个字形 W x H 像素、1 位，按编码顺序排列</translation>
    </message>
    <message>
        <source>How a raw glyph&apos;s bits lie: rows or columns, the first pixel in the high or low bit</source>
        <translation>原始点阵字形的位序：按行或按列，首个像素在高位或低位</translation>
    </message>
    <message>
        <source>The text file&apos;s legacy encoding (GBK, BIG5, SHIFT_JIS, ...) when it has no byte order mark</source>
        <translation>文本文件无字节顺序标记时所用的传统编码（GBK、BIG5、SHIFT_JIS 等）</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>编码</translation>
    </message>
    <message>
        <source>Raw dot matrix</source>
        <translation>原始点阵</translation>
    </message>
    <message>
        <source>bits</source>
        <translation>位序</translation>
    </message>
    <message>
        <source>Text file&apos;s encoding</source>
        <translation>文本文件编码</translation>
    </message>
    <message>
        <source>a line drawn as the camera&apos;s screen draws it</source>
        <translation>一行文字，按相机屏幕的画法绘制</translation>
    </message>
    <message>
        <source>no picture</source>
        <translation>无图片</translation>
    </message>
    <message>
        <source>A PNG picture, a frame of the camera, that the sample line is drawn over</source>
        <translation>一张 PNG 图片（相机的一帧画面），示例行画在它上面</translation>
    </message>
    <message>
        <source>Picture...</source>
        <translation>图片...</translation>
    </message>
    <message>
        <source>over</source>
        <translation>画在</translation>
    </message>
    <message>
        <source>Sample text</source>
        <translation>示例文字</translation>
    </message>
</context>
<context>
    <name>cutimage::app::PreviewWindow</name>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Source and grid</source>
        <translation>源图与网格</translation>
    </message>
    <message>
        <source>Glyphs</source>
        <translation>字形</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Zoom out (Ctrl+-, or Ctrl and the wheel)</source>
        <translation>缩小（Ctrl+-，或按住 Ctrl 转动滚轮）</translation>
    </message>
    <message>
        <source>Zoom in (Ctrl++, or Ctrl and the wheel)</source>
        <translation>放大（Ctrl++，或按住 Ctrl 转动滚轮）</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>适合</translation>
    </message>
    <message>
        <source>The whole picture in the window, at most 400 % (Ctrl+0)</source>
        <translation>整幅图片放入窗口，最大 400 %（Ctrl+0）</translation>
    </message>
</context>
</TS>
