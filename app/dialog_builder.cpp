/*
 * Turns a dialog template into Qt widgets. DialogFont gives the dialog its font, and DialogUnitsOf
 * measures that font to scale dialog units to pixels. BuildDialog then places one widget per
 * control and records those that have an id, both by id and in template order, before chaining
 * that order into the Tab order. The font must be set before the units are measured, since the
 * units are taken from it.
 */
#include "app/dialog_builder.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "app/app_icon.h"

namespace cutimage::app {
namespace {

QRect ToQRect(const DialogRect& rect) { return QRect(rect.x, rect.y, rect.width, rect.height); }

QLabel* MakeLabel(QWidget* parent, const QString& text, Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment);
  label->setWordWrap(true);  // static texts wrap at their width, as "Sector (Hex)" does
  return label;
}

// A frame whose caption sits on its top line, half a text line below the box's
// top, so that the controls placed just below the caption stay inside the frame.
QGroupBox* MakeGroupBox(QWidget* parent, const QString& text) {
  auto* group = new QGroupBox(text, parent);
  // The top margin is half the font's line height, so a 16 pixel line moves the border down by 8
  // pixels and the caption sits across the top line.
  const int halfLine = QFontMetrics(parent->font()).height() / 2;
  group->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); margin-top: %1px; }"
                                      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                                      " left: 6px; padding: 0 2px; }")
                           .arg(halfLine));
  return group;
}

QWidget* MakeWidget(QDialog& dialog, const ControlTemplate& control, const QRect& pixels) {
  const QString text = QString::fromUtf8(control.text);
  switch (control.kind) {
    case ControlKind::EditBox:
      return new QLineEdit(text, &dialog);
    case ControlKind::Swatch: {
      // A swatch is a line edit that never takes the focus; its colour is given later through the
      // Base role of its palette.
      auto* swatch = new QLineEdit(text, &dialog);
      swatch->setFocusPolicy(Qt::NoFocus);
      swatch->setAlignment(control.centred ? Qt::AlignCenter : Qt::AlignLeft);
      return swatch;
    }
    case ControlKind::PushButton: {
      auto* button = new QPushButton(text, &dialog);
      // Not auto-default, so a focused button never becomes the one that Enter presses by itself.
      button->setAutoDefault(false);
      return button;
    }
    case ControlKind::RadioButton: {
      auto* radio = new QRadioButton(text, &dialog);
      radio->setFocusPolicy(Qt::ClickFocus);  // not a Tab stop
      return radio;
    }
    case ControlKind::CheckBox:
      return new QCheckBox(text, &dialog);
    case ControlKind::StatusText: {
      QLabel* status = MakeLabel(&dialog, text, Qt::AlignLeft | Qt::AlignVCenter);
      // Status lines stay on one line, unlike the other labels made by MakeLabel.
      status->setWordWrap(false);
      status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      return status;
    }
    case ControlKind::Label:
      return MakeLabel(&dialog, text, Qt::AlignLeft | Qt::AlignTop);
    case ControlKind::CenteredLabel:
      return MakeLabel(&dialog, text, Qt::AlignHCenter | Qt::AlignTop);
    case ControlKind::GroupBox:
      return MakeGroupBox(&dialog, text);
    case ControlKind::Icon: {
      auto* icon = new QLabel(&dialog);
      // The icon is drawn at the size of the control's pixel rectangle, so the template decides
      // which of the icon's pictures is used.
      icon->setPixmap(AppIcon().pixmap(pixels.size()));
      return icon;
    }
  }
  return nullptr;
}

}  // namespace

QFont DialogFont() {
  const DialogTemplate& main = MainWindowTemplate();
  // Qt tries the families in this order: first the template's face, then the two fallbacks.
  QFont font(QStringList{QString::fromUtf8(main.fontFace), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
  font.setPointSize(main.fontPointSize);
  return font;
}

DialogUnits DialogUnitsOf(const QFont& font) {
  QFontMetrics metrics(font);
  // The sample string's width and the line height are the only measurements; DialogUnits derives
  // both per-unit scales from them.
  return DialogUnits::FromLetterSample(metrics.horizontalAdvance(QString::fromLatin1(kAverageWidthSample)),
                                       metrics.height());
}

BuiltDialog BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate) {
  dialog.setFont(DialogFont());
  dialog.setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
  const DialogUnits units = DialogUnitsOf(dialog.font());
  // The window cannot be resized, so the template's pixel positions stay valid.
  dialog.setFixedSize(units.ToPixelsX(dialogTemplate.width), units.ToPixelsY(dialogTemplate.height));

  BuiltDialog built;
  for (const ControlTemplate& control : dialogTemplate.controls) {
    const QRect pixels = ToQRect(units.ToPixels(control.rect));
    QWidget* widget = MakeWidget(dialog, control, pixels);
    widget->setGeometry(pixels);
    widget->setEnabled(!control.disabled);
    // Lowered so the frame paints beneath the controls, including those created before it.
    if (control.kind == ControlKind::GroupBox) widget->lower();
    // Controls without an id are placed and enabled, but they are neither looked up nor put into
    // the Tab order.
    if (control.id == kNoControlId) continue;
    built.controls[control.id] = widget;
    built.tabOrder.push_back(widget);
  }
  // Each consecutive pair is linked, so Tab runs through the controls in template order; with zero
  // or one control nothing is linked.
  for (size_t i = 1; i < built.tabOrder.size(); ++i) {
    QWidget::setTabOrder(built.tabOrder[i - 1], built.tabOrder[i]);
  }
  return built;
}

}  // namespace cutimage::app
