/*
 * Builds the sheet editor's toolbar in three rows: the tools with the Edit, Save and history
 * buttons; the clipboard, cell and view commands; and one swatch per palette entry. The buttons
 * only emit signals (toolChosen, commandChosen, indexChosen, and the clicked signals of Edit,
 * Save, Paste and the others). The owner acts on these signals and reflects its state back through
 * SetTool, SetIndex, SetSwatchColours and ShowEditing. Everything except the Edit button is
 * registered in editingOnly_ and stays hidden until editing is shown. Each tip lists its keys,
 * taken from the editor's shortcut table.
 */
#include "app/edit_tool_bar.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <optional>

namespace cutimage::app {
namespace {

// One tool button's label and tip, both marked for translation in the EditToolBar context; tr
// translates them when the button is made.
struct ToolText {
  EditTool tool;
  const char* text;
  const char* tip;
};

// The order of this array is the order of the buttons in the tool row.
constexpr ToolText kTools[] = {
    {EditTool::Pencil, QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Pencil"),
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Pencil: draws where the pointer drags, inside the cell it began in")},
    {EditTool::Line, QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Line"),
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Line: from where the button goes down to where it comes up")},
    {EditTool::Rectangle, QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Rectangle"),
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Rectangle: its outline, between the press and the release")},
    {EditTool::FilledRectangle, QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Filled"),
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Filled rectangle: between the press and the release")},
    {EditTool::Fill, QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Fill"),
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Fill: the pixels of one colour joined to the one clicked")},
    {EditTool::Select, QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Select"),
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Select: a click selects a cell, a drag the cells (or pixels) between")},
};

// One command button; symbol labels are not marked for translation, and tr hands back a string
// that has no translation unchanged.
struct CommandText {
  EditCommand command;
  const char* text;
  const char* tip;
};

// Undo, Redo, Cut and Copy sit with the tools; the operations on cells in a row below.
constexpr CommandText kHistoryCommands[] = {
    {EditCommand::Undo, "\u21B6", QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Undo")},
    {EditCommand::Redo, "\u21B7", QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Redo")},
};
// Cut and Copy open the second row, ahead of Paste and Import, which emit signals of their own.
constexpr CommandText kClipboardCommands[] = {
    {EditCommand::Cut, QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Cut"),
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Cut the selected cells (or the cell last clicked) to the clipboard")},
    {EditCommand::Copy, QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Copy"),
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Copy the selected cells (or the cell last clicked) to the clipboard")},
};
// The operations on cells, placed after a separator in the second row in this order.
constexpr CommandText kCellCommands[] = {
    {EditCommand::FlipHorizontal, QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Flip \u2194"),
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Flip the selected cells left to right")},
    {EditCommand::FlipVertical, QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Flip \u2195"),
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Flip the selected cells upside down")},
    {EditCommand::Rotate180, "180\u00B0",
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Rotate the selected cells by 180\u00B0")},
    {EditCommand::Rotate90, "90\u00B0",
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Rotate the selected cells by 90\u00B0 clockwise")},
    {EditCommand::ShiftLeft, "\u2190",
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Shift the selected cells' pixels one to the left")},
    {EditCommand::ShiftRight, "\u2192",
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Shift the selected cells' pixels one to the right")},
    {EditCommand::ShiftUp, "\u2191",
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Shift the selected cells' pixels one up")},
    {EditCommand::ShiftDown, "\u2193",
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Shift the selected cells' pixels one down")},
    {EditCommand::Invert, QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Invert"),
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Invert the colour indices of the selected cells (15 - index)")},
    {EditCommand::Clear, QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Clear"),
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Clear the selected cells to index 0")},
    {EditCommand::AddRow, QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Add row"),
     QT_TRANSLATE_NOOP("cutimage::app::EditToolBar", "Add a row of empty cells below the grid")},
};

// The keys of a tool or a command in the editor's key table, for its tip: "P",
// "Ctrl+Y or Ctrl+Shift+Z"; empty when it has none.
QString KeysOf(std::optional<EditTool> tool, std::optional<EditCommand> command) {
  // The whole table is scanned, so a tool or command bound to several keys gets all of them, in
  // table order.
  QStringList keys;
  for (const EditShortcut& shortcut : EditShortcuts()) {
    // Only the side that was given is compared; the other argument is nullopt and is skipped.
    if ((tool && shortcut.tool == tool) || (command && shortcut.command == command)) {
      keys << QString::fromLatin1(shortcut.keys);
    }
  }
  return keys.join(EditToolBar::tr(" or "));
}

QString WithKeys(const char* tip, const QString& keys) {
  // The tip is translated first, then the keys are appended untranslated: a tip T with keys "P"
  // becomes "T (P)".
  const QString text = EditToolBar::tr(tip);
  return keys.isEmpty() ? text : text + QStringLiteral(" (") + keys + QLatin1Char(')');
}

QFrame* Separator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

// Rows have no margins and 2 pixels between widgets, the same as the outer column.
QHBoxLayout* Row(QWidget* row) {
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  return layout;
}

}  // namespace

EditToolBar::EditToolBar(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(ToolRow());
  layout->addWidget(CommandRow());
  layout->addWidget(SwatchRow());
  // The toolbar starts out of editing, with only the Edit button visible.
  ShowEditing(false);
}

QToolButton* EditToolBar::Button(const QString& text, const QString& tip) {
  auto* button = new QToolButton(this);
  button->setText(text);
  button->setToolTip(tip);
  button->setFocusPolicy(Qt::NoFocus);  // the keys stay with the canvas
  return button;
}

QWidget* EditToolBar::ToolRow() {
  auto* row = new QWidget(this);
  QHBoxLayout* layout = Row(row);
  edit_ = Button(tr("Edit"), tr("Edit the sheet's pixels (E)"));
  // Checkable, so it shows whether editing is on; a click toggles it and emits editClicked, and
  // ShowEditing then sets the state the owner decides.
  edit_->setCheckable(true);
  connect(edit_, &QToolButton::clicked, this, &EditToolBar::editClicked);
  layout->addWidget(edit_);

  save_ = Button(tr("Save"), tr("Save the sheet (Ctrl+S)"));
  saveAs_ = Button(tr("Save As\u2026"), tr("Save the sheet as another file"));
  connect(save_, &QToolButton::clicked, this, &EditToolBar::saveClicked);
  connect(saveAs_, &QToolButton::clicked, this, &EditToolBar::saveAsClicked);
  // The separator after Save As is hidden and shown together with the two buttons.
  for (QWidget* widget : std::initializer_list<QWidget*>{save_, saveAs_, Separator(row)}) {
    layout->addWidget(widget);
    editingOnly_ << widget;
  }

  toolGroup_ = new QButtonGroup(this);
  // Exclusive, so checking one tool unchecks the previous one.
  toolGroup_->setExclusive(true);
  for (const ToolText& tool : kTools) {
    QToolButton* button = Button(tr(tool.text), WithKeys(tool.tip, KeysOf(tool.tool, std::nullopt)));
    button->setCheckable(true);
    toolGroup_->addButton(button);
    // Each lambda captures its own tool, so one signal serves every tool button.
    connect(button, &QToolButton::clicked, this, [this, chosen = tool.tool] { emit toolChosen(chosen); });
    // SetTool looks buttons up in this map, so every tool it is given must be listed in kTools.
    tools_[tool.tool] = button;
    layout->addWidget(button);
    editingOnly_ << button;
  }
  QFrame* separator = Separator(row);
  layout->addWidget(separator);
  editingOnly_ << separator;
  for (const CommandText& command : kHistoryCommands) {
    QToolButton* button =
        Button(tr(command.text), WithKeys(command.tip, KeysOf(std::nullopt, command.command)));
    connect(button, &QToolButton::clicked, this, [this, chosen = command.command] { emit commandChosen(chosen); });
    commands_[command.command] = button;
    layout->addWidget(button);
    editingOnly_ << button;
  }
  layout->addStretch();
  return row;
}

QWidget* EditToolBar::CommandRow() {
  auto* row = new QWidget(this);
  QHBoxLayout* layout = Row(row);
  // A generic lambda, so it takes either array; these buttons are not added to editingOnly_ one by
  // one, because the whole row is hidden instead.
  auto addCommands = [&](const auto& commands) {
    for (const CommandText& command : commands) {
      QToolButton* button =
          Button(tr(command.text), WithKeys(command.tip, KeysOf(std::nullopt, command.command)));
      connect(button, &QToolButton::clicked, this, [this, chosen = command.command] { emit commandChosen(chosen); });
      commands_[command.command] = button;
      layout->addWidget(button);
    }
  };
  addCommands(kClipboardCommands);
  // Paste and Import emit their own signals rather than commandChosen.
  paste_ = Button(tr("Paste"),
                  tr("Paste into the selected cell (or the cell last clicked) (Ctrl+V)"));
  connect(paste_, &QToolButton::clicked, this, &EditToolBar::pasteClicked);
  layout->addWidget(paste_);
  importPicture_ = Button(tr("Import picture into cell\u2026"),
                          tr("Draw a PNG, BMP or SVG picture into the selected cell (or the cell last clicked), as "
                             "place draws it; a picture file dropped on a cell goes into that cell"));
  connect(importPicture_, &QToolButton::clicked, this, &EditToolBar::importPictureClicked);
  layout->addWidget(importPicture_);
  layout->addWidget(Separator(row));
  addCommands(kCellCommands);
  layout->addWidget(Separator(row));
  devicePixels_ = Button(tr("As the device gets them"),
                         tr("Show the pixels as the cut sends them to the device: through the palette "
                            "and Flag of CutImage.ini"));
  // A toggle whose checked state tells the owner which view of the pixels to show.
  devicePixels_->setCheckable(true);
  connect(devicePixels_, &QToolButton::clicked, this, &EditToolBar::devicePixelsClicked);
  layout->addWidget(devicePixels_);
  layout->addStretch();
  editingOnly_ << row;
  return row;
}

QWidget* EditToolBar::SwatchRow() {
  auto* row = new QWidget(this);
  QHBoxLayout* layout = Row(row);
  swatchGroup_ = new QButtonGroup(this);
  swatchGroup_->setExclusive(true);
  for (int index = 0; index < kPaletteEntries; ++index) {
    // Each swatch is labelled with its index, from 0 to kPaletteEntries - 1.
    QToolButton* swatch = Button(QString::number(index), tr("Colour %1 for the left button; the right "
                                                             "button draws colour 0")
                                                             .arg(index));
    swatch->setCheckable(true);
    swatchGroup_->addButton(swatch);
    // The index travels as uint8_t, the type SetIndex takes back.
    connect(swatch, &QToolButton::clicked, this, [this, index] { emit indexChosen(uint8_t(index)); });
    swatches_[index] = swatch;
    layout->addWidget(swatch);
  }
  layout->addStretch();
  editingOnly_ << row;
  return row;
}

void EditToolBar::ShowEditing(bool editing) {
  edit_->setChecked(editing);
  // Every registered widget follows the flag, including the history buttons and the two lower
  // rows.
  for (QWidget* widget : editingOnly_) widget->setVisible(editing);
}

// Each swatch in its entry's colour, its number in black or white, whichever shows;
// the chosen one framed.
void EditToolBar::SetSwatchColours(const Palette16& palette) {
  for (int index = 0; index < kPaletteEntries; ++index) {
    const QColor colour(palette.Red(index), palette.Green(index), palette.Blue(index));
    // HSL lightness is the mean of the largest and smallest channel: black (0,0,0) has 0 and gets
    // white text, while grey (128,128,128) has 128 and gets black text.
    const bool dark = colour.lightness() < 128;
    // The whole style sheet is replaced on each call; its :checked rule gives the chosen swatch a
    // thick yellow frame.
    swatches_[index]->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid #808080; min-width: 20px; "
                       "min-height: 18px; } QToolButton:checked { border: 3px solid #FFD000; }")
            .arg(colour.name(), dark ? QStringLiteral("white") : QStringLiteral("black")));
  }
}

// at() throws for a tool without a button; setChecked unchecks the others through the exclusive
// group and emits no clicked, so toolChosen is not sent again.
void EditToolBar::SetTool(EditTool tool) { tools_.at(tool)->setChecked(true); }

// Only the low four bits choose the swatch, so 0x13 checks swatch 3.
void EditToolBar::SetIndex(uint8_t index) { swatches_[index & 0x0F]->setChecked(true); }

}  // namespace cutimage::app
