// Labels, check boxes and radio buttons whose texts fit them: the dialog template's sizes
// were made for one font, and a platform's font (or a language) may be wider.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace cutimage::win32 {

// Whether control shows its whole text: a label's words wrapped within its width and
// height, a check box's or radio button's text on one line beside its mark. Other
// controls show it as they please: true.
bool ShowsWholeText(HWND control);

// The texts of parent's controls that do not show them whole.
std::vector<std::string> CutTexts(HWND parent);

// Widens each control of parent that cuts its text, as far as its text needs on one line
// and the next control to its right (or parent's edge) leaves room; never narrower.
void WidenToTheirTexts(HWND parent);

// The width in pixels of text on one line in font, as a control of parent draws it.
int TextWidth(HWND parent, HFONT font, const std::string& text);

}  // namespace cutimage::win32
