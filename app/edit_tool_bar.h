// The pixel editor's controls above the "Source and grid" canvas: the Edit toggle,
// and while editing the tools, the undo and clipboard buttons, Save and Save As, the
// operations on cells, the toggle "as the device gets them" and 16 numbered
// swatches of the sheet's colour table, and the import of a
// picture into a cell. Each button only says it was clicked; the
// SourceTab does what it asks, through the core's SheetEditSession.
#pragma once

#include <QWidget>
#include <map>

#include "image/palette.h"
#include "pipeline/preview/sheet_edit_session.h"

class QButtonGroup;
class QToolButton;

namespace cutimage::app {

class EditToolBar final : public QWidget {
  Q_OBJECT

 public:
  explicit EditToolBar(QWidget* parent);

  // While editing: every control, the swatches in the sheet's colours. Otherwise the
  // Edit toggle alone.
  void ShowEditing(bool editing);
  void SetSwatchColours(const Palette16& palette);
  // The checked tool and swatch, as the session has them.
  void SetTool(EditTool tool);
  void SetIndex(uint8_t index);

  // The buttons, for tests and the screenshot.
  QToolButton& EditButton() const { return *edit_; }
  QToolButton& ToolButton(EditTool tool) const { return *tools_.at(tool); }
  QToolButton& CommandButton(EditCommand command) const { return *commands_.at(command); }
  QToolButton& SwatchButton(uint8_t index) const { return *swatches_[index]; }
  QToolButton& PasteButton() const { return *paste_; }
  QToolButton& ImportPictureButton() const { return *importPicture_; }
  QToolButton& SaveButton() const { return *save_; }
  QToolButton& SaveAsButton() const { return *saveAs_; }
  QToolButton& DevicePixelsButton() const { return *devicePixels_; }

 signals:
  void editClicked(bool on);
  void toolChosen(cutimage::EditTool tool);
  void commandChosen(cutimage::EditCommand command);
  void indexChosen(uint8_t index);
  void pasteClicked();
  void importPictureClicked();
  void saveClicked();
  void saveAsClicked();
  void devicePixelsClicked(bool on);

 private:
  QToolButton* Button(const QString& text, const QString& tip);
  QWidget* ToolRow();
  QWidget* CommandRow();
  QWidget* SwatchRow();

  QToolButton* edit_ = nullptr;
  std::map<EditTool, QToolButton*> tools_;
  std::map<EditCommand, QToolButton*> commands_;
  QToolButton* swatches_[kPaletteEntries] = {};
  QToolButton* paste_ = nullptr;
  QToolButton* importPicture_ = nullptr;
  QToolButton* save_ = nullptr;
  QToolButton* saveAs_ = nullptr;
  QToolButton* devicePixels_ = nullptr;
  QButtonGroup* toolGroup_ = nullptr;
  QButtonGroup* swatchGroup_ = nullptr;
  QList<QWidget*> editingOnly_;  // hidden while not editing
};

}  // namespace cutimage::app
