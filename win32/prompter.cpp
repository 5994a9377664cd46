/*
 * Carries out the Prompter questions with the Windows message box and common file dialogs, turning
 * the program's UTF-8 strings into the wide strings those calls take and back. The open and save
 * choosers share one set-up: FileDialogOf fills the settings, which point at a filter list made by
 * OpenFileFilter and at an answer buffer of kPathCapacity characters. Both of these must outlive
 * the dialog call. The several-file chooser splits the dialog's zero-separated answer into full
 * paths.
 */
#include "win32/prompter.h"

#include <commdlg.h>

#include <algorithm>
#include <cwchar>
#include <vector>

#include "platform/paths.h"
#include "platform/wide_text.h"

namespace cutimage::win32 {
namespace {

// Room for the longest path the wide calls take.
constexpr DWORD kPathCapacity = 32768;

// The common file dialog's settings: filters (as OpenFileFilter makes them) and the
// buffer its answer goes into, both kept alive by the caller.
OPENFILENAMEW FileDialogOf(HWND owner, const std::wstring& filters, std::vector<wchar_t>& answer) {
  // The settings hold pointers into filters and answer, not copies, so both must stay alive until
  // the dialog returns.
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = answer.data();
  dialog.nMaxFile = static_cast<DWORD>(answer.size());
  dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  return dialog;
}

// The common file dialog with filter, suggestedName in its name box.
std::optional<std::string> ChooseWithFileDialog(HWND owner, const std::string& filter,
                                                const std::string& suggestedName, bool save) {
  const std::wstring filters = OpenFileFilter(filter);
  std::vector<wchar_t> path(kPathCapacity, L'\0');
  const std::wstring suggested = WideText(suggestedName);
  // The suggested name seeds the buffer the dialog shows in its name box, cut to kPathCapacity - 1
  // characters so that the vector's last zero still ends the string.
  std::copy(suggested.begin(), suggested.begin() + std::min<size_t>(suggested.size(), kPathCapacity - 1), path.begin());
  OPENFILENAMEW dialog = FileDialogOf(owner, filters, path);
  if (save) {
    // A name typed without an extension gets .bmp, and choosing an existing file asks before
    // overwriting it.
    dialog.lpstrDefExt = L"bmp";
    dialog.Flags |= OFN_OVERWRITEPROMPT;
  } else {
    dialog.Flags |= OFN_FILEMUSTEXIST;
  }
  // Both dialog calls return zero on cancel as on failure, so either gives no path.
  if (!(save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog))) return std::nullopt;
  return Utf8Text(path.data());
}

}  // namespace

MessageAnswer SystemPrompter::ShowMessage(HWND owner, const std::string& caption, const std::string& text,
                                          MessageButtons buttons) {
  const UINT type = buttons == MessageButtons::YesNo         ? MB_YESNO
                    : buttons == MessageButtons::YesNoCancel ? MB_YESNOCANCEL  // Escape: IDCANCEL
                                                             : MB_OK;
  const int answer = MessageBoxW(owner, WideText(text).c_str(), WideText(caption).c_str(), type);
  // With only OK shown, whatever the box returns is reported as Ok.
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (answer == IDYES) return MessageAnswer::Yes;
  // Any other answer, such as IDNO, counts as No.
  return answer == IDCANCEL ? MessageAnswer::Cancel : MessageAnswer::No;
}

std::optional<std::string> SystemPrompter::ChooseOpenFile(HWND owner, const std::string& filter) {
  return ChooseWithFileDialog(owner, filter, "", false);
}

// For prompters that choose one file: the single path of ChooseOpenFile, or an empty list on
// cancel.
std::vector<std::string> Prompter::ChooseOpenFiles(HWND owner, const std::string& filter) {
  if (std::optional<std::string> chosen = ChooseOpenFile(owner, filter)) return {*chosen};
  return {};
}

std::vector<std::string> SystemPrompter::ChooseOpenFiles(HWND owner, const std::string& filter) {
  const std::wstring filters = OpenFileFilter(filter);
  std::vector<wchar_t> names(kPathCapacity, L'\0');
  OPENFILENAMEW dialog = FileDialogOf(owner, filters, names);
  dialog.Flags |= OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT;
  std::vector<std::string> chosen;
  if (!GetOpenFileNameW(&dialog)) return chosen;
  // One file: its path. Several: the folder, then each name, each ended by a zero, the list by another.
  std::vector<std::wstring> parts;
  // The loop stops at the empty part left by the closing zero.
  for (const wchar_t* part = names.data(); *part != L'\0'; part += wcslen(part) + 1) parts.emplace_back(part);
  // A single part means one file was chosen, and that part is already its full path.
  if (parts.size() == 1) return {Utf8Text(parts.front())};
  // Example: parts "C:\dir", "a.bmp" and "b.bmp" give "C:\dir\a.bmp" and "C:\dir\b.bmp".
  for (size_t i = 1; i < parts.size(); ++i) chosen.push_back(Utf8Text(parts.front() + L"\\" + parts[i]));
  return chosen;
}

std::optional<std::string> SystemPrompter::ChooseSaveFile(HWND owner, const std::string& filter,
                                                          const std::string& suggestedName) {
  return ChooseWithFileDialog(owner, filter, suggestedName, true);
}

// Example: "*.bmp|*.bmp|" becomes "*.bmp", zero, "*.bmp", zero, zero, counting the zero that c_str
// adds.
std::wstring OpenFileFilter(const std::string& filter) {
  std::wstring filters = WideText(filter);
  for (wchar_t& character : filters) {
    if (character == L'|') character = L'\0';
  }
  filters.push_back(L'\0');  // c_str() adds the second zero that ends the list
  return filters;
}

std::string ApplicationName() {
  std::vector<wchar_t> path(kPathCapacity, L'\0');
  // length counts only the characters written, so the view below leaves out the rest of the zeroed
  // buffer.
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), kPathCapacity);
  std::string name = FileNamePart(Utf8Text(std::wstring_view(path.data(), length)));
  const size_t dot = name.rfind('.');
  // Example: "tool.exe" gives "tool". A dot at position 0 is kept, so that a name such as ".x" is
  // not emptied.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

}  // namespace cutimage::win32
