// The pixel editor's tool bar in the Windows preview's "Source and grid" tab: the
// Edit toggle, the tools, the buttons of the session's commands, Paste, Save and Save
// As, the import of a picture into a cell, the toggle that shows the pixels as the device gets them, and 16 numbered
// swatches of the sheet's own colour table. Each button's tip names its key. The
// strip only shows and reports: what a click does is its owner's.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "image/palette.h"
#include "pipeline/preview/sheet_edit_session.h"
#include "win32/edit_keys.h"
#include "win32/native_window.h"

namespace cutimage::win32 {

// What the strip shows.
struct EditStripState {
  bool canEdit = false;  // a source is shown: the Edit toggle may be pressed
  bool editing = false;  // every other button works only while editing
  EditTool tool = EditTool::Pencil;
  uint8_t index = 1;
  bool devicePixels = false;
  bool canUndo = false;
  bool canRedo = false;
  Palette16 palette;  // the sheet's colour table, for the swatches
  bool operator==(const EditStripState&) const = default;
};

class EditStrip final : public NativeWindow {
 public:
  explicit EditStrip(HWND parent);

  // The buttons laid out in rows across width pixels; the height the rows take.
  int LayOut(int width);
  // Shows state; the same state again (every move of the mouse) changes nothing.
  void Show(const EditStripState& state);

  // A button was clicked: its id.
  std::function<void(int id)> onClicked;

  // The buttons' ids, children of Handle().
  static constexpr int kEditId = 1;
  static constexpr int kPasteId = 2;
  static constexpr int kSaveId = 3;
  static constexpr int kSaveAsId = 4;
  static constexpr int kDeviceId = 5;
  static constexpr int kImportPictureId = 6;
  static int ToolId(EditTool tool) { return kFirstToolId + int(tool); }
  static int CommandId(EditCommand command) { return kFirstCommandId + int(command); }
  static int SwatchId(int index) { return kFirstSwatchId + index; }
  // What a button id stands for.
  static std::optional<EditTool> ToolOf(int id);
  static std::optional<EditCommand> CommandOf(int id);
  static std::optional<uint8_t> SwatchOf(int id);

 private:
  static constexpr int kFirstToolId = 10;
  static constexpr int kFirstCommandId = 20;
  static constexpr int kFirstSwatchId = 50;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateButtons();
  void DrawSwatch(const DRAWITEMSTRUCT& item) const;

  HWND tips_ = nullptr;
  std::optional<EditStripState> state_;  // nothing before the first Show
};

}  // namespace cutimage::win32
