// The main window as it opens: its controls, its layout, the state the opening
// sequence leaves, and the palette swatches as they appear on screen.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "app/about_dlg.h"
#include "cutimage_version.h"
#include "app/tests/window_fixture.h"

using cutimage::app::CAboutDlg;
using cutimage::app::testing::kDeviceIni;
using cutimage::app::testing::OpenWindow;
using cutimage::app::testing::WhenModalOpens;

// Registers QList<QColor> as a metatype so it can serve as a QTest data column type.
Q_DECLARE_METATYPE(QList<QColor>)

namespace {

constexpr int kNoConfig = -1;  // in place of a COLORnn value: CutImage.ini is missing

// The value of COLORnn as CutImage.ini holds it: red in bits 0-7, green 8-15, blue 16-23.
int ConfigValue(const QColor& colour) { return colour.red() | colour.green() << 8 | colour.blue() << 16; }

// Share of the pixels of rect in image that have exactly colour.
double ShareOfColour(const QImage& image, const QRect& rect, const QColor& colour) {
  // Counts pixels whose RGB equals the colour's RGB exactly, with no tolerance. QRect's right()
  // and bottom() are inclusive, so the loops visit width times height pixels: a 10 x 5 box with 30
  // matches gives 0.6.
  int matching = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (image.pixelColor(x, y).rgb() == colour.rgb()) ++matching;
    }
  }
  return static_cast<double>(matching) / (rect.width() * rect.height());
}

// Pixels of n dialog units with the window's font, worked out as the platform does:
// a horizontal unit is a quarter of the average width of the letters, a vertical
// unit an eighth of the character height.
int UnitsToPixelsX(const QFont& font, int units) {
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The 52 letters give an average advance, rounded to whole pixels before scaling. For example,
  // an advance of 364 gives 7, and 10 units then give qRound(17.5) = 18 pixels.
  const int averageWidth = qRound(QFontMetrics(font).horizontalAdvance(letters) / 52.0);
  return qRound(units * averageWidth / 4.0);
}
// Rounded once after scaling: a 16-pixel font height and 14 units give qRound(28.0) = 28 pixels.
int UnitsToPixelsY(const QFont& font, int units) { return qRound(units * QFontMetrics(font).height() / 8.0); }

}  // namespace

class MainWindowOpeningTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsOfTheTemplate_data();
  void controlsOfTheTemplate();
  void layoutInDialogUnits();
  void stateAfterOpening_data();
  void stateAfterOpening();
  void swatchesShowTheConfiguredPalette_data();
  void swatchesShowTheConfiguredPalette();
  void aboutBox();
};

// One row per control id: its exact class name, its text, and whether it starts enabled.
void MainWindowOpeningTest::controlsOfTheTemplate_data() {
  QTest::addColumn<int>("controlId");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("enabled");
  const struct {
    int id;
    const char* kind;
    const char* text;
    bool enabled;
  } controls[] = {
      {1002, "QLineEdit", "", false},      {1022, "QPushButton", "...", true},
      {1006, "QLineEdit", "", true},       {1007, "QLineEdit", "", true},
      {1016, "QLineEdit", "", true},       {1017, "QLineEdit", "", true},
      {1037, "QLineEdit", "", true},       {1005, "QPushButton", "CutImage", false},
      {1004, "QLineEdit", "", false},      {1003, "QLineEdit", "", false},
      {1010, "QLineEdit", "", false},      {1034, "QLineEdit", "", true},
      {1023, "QPushButton", "...", true},  {1035, "QLineEdit", "", true},
      {1008, "QPushButton", "DownToFlash", true}, {1009, "QPushButton", "Exit", true},
      {1057, "QLineEdit", "", true},       {1058, "QRadioButton", "1Bit", true},
      {1059, "QRadioButton", "2Bits", true}, {1060, "QRadioButton", "4Bits", true},
      {1061, "QCheckBox", "Compress", true}, {1062, "QPushButton", "DeCompress", true},
      {1063, "QCheckBox", "GetFromIni", true},
  };
  for (const auto& control : controls) {
    // Rows are named by the control id, so a failure names the control.
    QTest::addRow("%d", control.id) << control.id << QString::fromLatin1(control.kind)
                                    << QString::fromLatin1(control.text) << control.enabled;
  }
}

void MainWindowOpeningTest::controlsOfTheTemplate() {
  QFETCH(int, controlId);
  QFETCH(QString, kind);
  QFETCH(QString, text);
  QFETCH(bool, enabled);
  OpenWindow window;
  QWidget* control = window.dialog().Control(controlId);
  QVERIFY(control != nullptr);
  // The class name must match exactly, so a subclass of the expected widget fails this check.
  QCOMPARE(control->metaObject()->className(), kind);
  QCOMPARE(control->isEnabled(), enabled);
  // A failed QCOMPARE returns, so only matching kinds reach here. Every kind in the table that is
  // not a button is a QLineEdit, so the cast below does not yield null.
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    QCOMPARE(button->text(), text);
  } else {
    QCOMPARE(qobject_cast<QLineEdit*>(control)->text(), text);
  }
  // No push button acts as the default button: Enter belongs to the focused control.
  if (auto* push = qobject_cast<QPushButton*>(control)) QVERIFY(!push->isDefault() && !push->autoDefault());
}

void MainWindowOpeningTest::layoutInDialogUnits() {
  OpenWindow window;
  const QFont font = window.dialog().font();
  QCOMPARE(window.dialog().windowTitle(), QStringLiteral("Morvane字库工具Image V1.1.3"));
  // The caption's Chinese characters have glyphs in the window's font.
  QVERIFY(QFontMetrics(font).inFont(QChar(0x5B57)));  // 字
  QVERIFY(QFontMetrics(font).inFont(QChar(0x5E93)));  // 库

  // Whole pixels may round either way: allow one.
  auto near = [](int actual, int expected) { return std::abs(actual - expected) <= 1; };
  // The whole window must measure 376 x 239 dialog units in the window's font.
  QVERIFY(near(window.dialog().width(), UnitsToPixelsX(font, 376)));
  QVERIFY(near(window.dialog().height(), UnitsToPixelsY(font, 239)));
  // Each entry is a sample control as x, y, width and height in dialog units, with each edge
  // converted separately and allowed one pixel of rounding.
  const struct {
    int id, x, y, width, height;
  } placed[] = {
      {1002, 59, 26, 77, 14},  {1008, 291, 142, 73, 14}, {1026, 7, 223, 361, 12},
      {1040, 181, 183, 15, 12}, {1046, 299, 183, 15, 12}, {1056, 346, 198, 15, 12},
  };
  for (const auto& control : placed) {
    const QRect actual = window.dialog().Control(control.id)->geometry();
    const QString where = QStringLiteral("control %1 at %2,%3 %4x%5")
                              .arg(control.id)
                              .arg(actual.x())
                              .arg(actual.y())
                              .arg(actual.width())
                              .arg(actual.height());
    QVERIFY2(near(actual.x(), UnitsToPixelsX(font, control.x)), qPrintable(where));
    QVERIFY2(near(actual.y(), UnitsToPixelsY(font, control.y)), qPrintable(where));
    QVERIFY2(near(actual.width(), UnitsToPixelsX(font, control.width)), qPrintable(where));
    QVERIFY2(near(actual.height(), UnitsToPixelsY(font, control.height)), qPrintable(where));
  }
}

// With and without the device's ini file in the start folder, the status line shows whether
// loading it succeeded.
void MainWindowOpeningTest::stateAfterOpening_data() {
  QTest::addColumn<bool>("deviceIni");
  QTest::addColumn<QString>("status");
  QTest::newRow("device configured") << true << QStringLiteral("Load ini file ok!  Please select a file to cut.");
  QTest::newRow("no usb_cam770.ini") << false << QStringLiteral("Load ini file Error!");
}

void MainWindowOpeningTest::stateAfterOpening() {
  QFETCH(bool, deviceIni);
  QFETCH(QString, status);
  std::map<std::string, std::string> startFiles;
  // The device ini is handed to OpenWindow as a start file only in the configured row.
  if (deviceIni) startFiles["usb_cam770.ini"] = kDeviceIni;
  OpenWindow window(startFiles);

  QCOMPARE(window.StatusText(), status);
  // 1005 (CutImage) stays disabled until a source is chosen.
  QVERIFY(!window.Button(1005)->isEnabled());
  // 1060 (4Bits) is the only bit depth checked. Compress (1061) and GetFromIni (1063) start clear.
  QVERIFY(window.Button(1060)->isChecked());
  QVERIFY(!window.Button(1059)->isChecked());
  QVERIFY(!window.Button(1058)->isChecked());
  QVERIFY(!window.Button(1061)->isChecked());
  QVERIFY(!window.Button(1063)->isChecked());
  // Every line-edit box starts empty, whether it is enabled or not.
  for (int box : {1006, 1007, 1016, 1017, 1037, 1057, 1002, 1003, 1004, 1010, 1034, 1035}) {
    QVERIFY2(window.Box(box)->text().isEmpty(), qPrintable(QString::number(box)));
  }
  // The state remembers the folder the program started in, as the fixture set it up.
  QCOMPARE(QString::fromStdString(window.dialog().State().StartDir), QString::fromStdString(window.startDir()));
  // The keyboard focus starts on the first control that can take it: 1002 is disabled.
  QCOMPARE(window.dialog().focusWidget(), window.dialog().Control(1022));
}

void MainWindowOpeningTest::swatchesShowTheConfiguredPalette_data() {
  QTest::addColumn<QList<QColor>>("palette");
  QTest::addColumn<bool>("configured");
  // Sixteen different colours, so each swatch can be told apart from its neighbours in the grab.
  QList<QColor> configured = {
      QColor(0, 0, 0),     QColor(255, 255, 255), QColor(0, 0, 128),   QColor(255, 0, 0),
      QColor(0, 128, 0),   QColor(0, 0, 255),     QColor(128, 0, 128), QColor(0, 255, 255),
      QColor(85, 85, 85),  QColor(255, 255, 0),   QColor(128, 0, 0),   QColor(0, 255, 0),
      QColor(255, 0, 255), QColor(0, 128, 128),   QColor(128, 128, 0), QColor(200, 100, 50),
  };
  QTest::newRow("CutImage.ini") << configured << true;
  // Without CutImage.ini, every entry is grey 170.
  QTest::newRow("no CutImage.ini") << QList<QColor>(16, QColor(170, 170, 170)) << false;
}

void MainWindowOpeningTest::swatchesShowTheConfiguredPalette() {
  QFETCH(QList<QColor>, palette);
  QFETCH(bool, configured);
  std::map<std::string, std::string> startFiles;
  if (configured) {
    std::string ini = "[PALETTE]\n";
    // Keys run COLOR00 to COLOR15, zero-padded to two digits. Entry 2, QColor(0, 0, 128), is
    // written as 128 << 16 = 8388608.
    for (int entry = 0; entry < 16; ++entry) {
      ini += QStringLiteral("COLOR%1=%2\n").arg(entry, 2, 10, QLatin1Char('0')).arg(ConfigValue(palette[entry])).toStdString();
    }
    startFiles["CutImage.ini"] = ini;
    QVERIFY(ini.find("COLOR03=255\n") != std::string::npos);  // entry 3 pure red
  }
  OpenWindow window(startFiles);
  // The grab renders the whole dialog, so each swatch's geometry indexes straight into this
  // picture.
  const QImage picture = window.dialog().grab().toImage();

  // Swatch ids skip 1045: entries 0-4 are 1040-1044, entries 5-15 are 1046-1056.
  const int swatchIds[16] = {1040, 1041, 1042, 1043, 1044, 1046, 1047, 1048,
                             1049, 1050, 1051, 1052, 1053, 1054, 1055, 1056};
  QVERIFY(window.dialog().Control(1045) == nullptr);
  QRect previous;
  for (int entry = 0; entry < 16; ++entry) {
    QWidget* swatch = window.dialog().Control(swatchIds[entry]);
    QVERIFY(swatch != nullptr);
    // The swatches are disabled boxes holding eight spaces. Their colour comes from painting, not
    // from text.
    QCOMPARE(qobject_cast<QLineEdit*>(swatch)->text(), QStringLiteral("        "));
    QVERIFY(!swatch->isEnabled());
    // Requiring only 60% of the box leaves room for the frame and border pixels, which are not in
    // the palette colour.
    const double share = ShareOfColour(picture, swatch->geometry(), palette[entry]);
    QVERIFY2(share >= 0.6, qPrintable(QStringLiteral("swatch %1 shows entry %2 on %3 of its box")
                                          .arg(swatchIds[entry])
                                          .arg(entry)
                                          .arg(share)));
    // Two rows of eight in entry order: 0-7 above 8-15, left to right.
    const QRect place = swatch->geometry();
    // Entries 1 to 7 and 9 to 15 must lie on the previous swatch's row and to its right. Entry 8
    // must start a row below, and entry 0 has nothing before it.
    if (entry % 8 != 0) {
      QCOMPARE(place.y(), previous.y());
      QVERIFY(place.x() > previous.right());
    } else if (entry == 8) {
      QVERIFY(place.y() > previous.bottom());
    }
    previous = place;
  }
}

void MainWindowOpeningTest::aboutBox() {
  CAboutDlg about;
  QCOMPARE(about.windowTitle(), QStringLiteral("关于 Vandrel"));
  QList<QLabel*> labels = about.findChildren<QLabel*>();
  // The version label must join the fixed words with cutimage::kVersion exactly.
  const QString version = QStringLiteral("Vandrel %1 版").arg(QString::fromLatin1(cutimage::kVersion));
  QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QLabel* label) { return label->text() == version; }));
  QList<QPushButton*> buttons = about.findChildren<QPushButton*>();
  // Exactly one button, labelled 确定 and set as the default.
  QCOMPARE(buttons.size(), 1);
  QCOMPARE(buttons.front()->text(), QStringLiteral("确定"));
  QVERIFY(buttons.front()->isDefault());
  // Enter presses the default button, which closes the box.
  WhenModalOpens<CAboutDlg>(&about, [](CAboutDlg* shown) { QTest::keyClick(shown, Qt::Key_Return); });
  // Accepted proves Enter reached the default button and closed the box.
  QCOMPARE(about.exec(), static_cast<int>(QDialog::Accepted));
}

// QTEST_MAIN creates the application and runs every private slot in declaration order.
QTEST_MAIN(MainWindowOpeningTest)
#include "main_window_opening_test.moc"
