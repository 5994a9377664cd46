// Whole runs of the main window driven by clicks and typing: the file choosers and
// message boxes are answered by a scripted prompter, except in the tests of the
// platform's own chooser and message box.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "app/prompter.h"
#include "app/tests/window_fixture.h"
#include "device/simulated_flash.h"
#include "image/bmp16.h"
#include "platform/controls.h"

namespace control = cutimage::control;
using cutimage::app::CCutImageDlg;
using cutimage::app::PlatformPrompter;
using cutimage::app::QtNameFilters;
using cutimage::app::testing::kDeviceIni;
using cutimage::app::testing::OpenWindow;
using cutimage::app::testing::WhenModalOpens;
using cutimage::testing::MakeBmp16;
using cutimage::testing::ReadBytes;
using cutimage::testing::TempDir;
using cutimage::testing::WriteBytes;
using cutimage::testing::WriteText;

// The answer and button types are declared as metatypes so that addColumn and QFETCH can carry
// them in data-driven rows.
Q_DECLARE_METATYPE(cutimage::MessageAnswer)
Q_DECLARE_METATYPE(cutimage::MessageButtons)

namespace {

// The program file of this test, without extension: the caption of every message box.
const QString kProgramName = QStringLiteral("main_window_commands_test");

// Escape pressed in a message box, where a test would click a button.
constexpr int kEscapePressed = -1;

// Every sheet of these tests: pixel (x, y), y counted from the top, is (x + 3y) mod 16.
uint8_t SheetPixel(int x, int y) { return static_cast<uint8_t>((x + 3 * y) % 16); }

// MakeBmp16 fills every pixel through SheetPixel, so any region of the sheet can be checked
// against the formula; for example, pixel (2, 4) is 2 + 12 = 14.
void WriteSheet(const std::string& path, int width, int height) { WriteBytes(path, MakeBmp16(width, height, SheetPixel)); }

// The whole file is read in binary mode, so line endings come back exactly as written. A file that
// cannot be opened gives an empty string.
QString ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return QString::fromStdString(text.str());
}

// The count is the first two bytes, low byte first; for example, bytes 0x10 0x01 give 272. The
// file must hold at least two bytes.
int GlyphCount(const std::vector<uint8_t>& fontFile) { return fontFile[0] | fontFile[1] << 8; }

// The files the paths name are compared, not their spelling, so different spellings of the same
// folder still match.
bool SamePath(const std::string& a, const std::string& b) {
  return std::filesystem::equivalent(std::filesystem::path(a), std::filesystem::path(b));
}

// The names come back as a QStringList so that QCOMPARE can print both lists on a mismatch. The
// expected lists in these tests are in byte order, with uppercase before lowercase.
QStringList FileNames(const TempDir& dir) {
  QStringList names;
  for (const std::string& name : dir.FileNames()) names << QString::fromStdString(name);
  return names;
}

}  // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name without the suffix, and QTest runs that slot once per row.
class MainWindowCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void cutFromChoiceToFiles();
  void refusedSource_data();
  void refusedSource();
  void questionForMoreThan256Glyphs_data();
  void questionForMoreThan256Glyphs();
  void decompressRestoresTheUncompressedFile();
  void downToFlash();
  void deviceGetsTheStatusLine();
  void platformChooserAndMessageBox();
  void platformMessageBoxAnswers_data();
  void platformMessageBoxAnswers();
  void chooserFilters_data();
  void chooserFilters();
};

// A 68 x 36 sheet is cut into a grid of 8 x 4 glyphs of 8 x 8 pixels at offset (2, 4) and 2 bits.
// The test checks the names the window derives and the target bitmap, font file and C source it
// writes.
void MainWindowCommandsTest::cutFromChoiceToFiles() {
  OpenWindow window;
  TempDir sources;
  WriteSheet(sources / "sheet.bmp", 68, 36);

  window.ChooseSource(sources / "sheet.bmp");
  // The chooser was asked for bitmaps, with the filter in the pipe-separated form that
  // chooserFilters turns into Qt name filters.
  QCOMPARE(window.prompter().filters, std::vector<std::string>{"*.bmp|*.bmp|"});
  QCOMPARE(window.Box(control::kSourceFileBox)->text(), QStringLiteral("sheet.bmp"));
  // The target names are derived from the source's stem: "Tar" is put before the bitmap's name,
  // and "*" stands where the file number goes for .bin and .c, which becomes 000 once cut.
  QCOMPARE(window.Box(control::kTargetBmpFileBox)->text(), QStringLiteral("Tarsheet.bmp"));
  QCOMPARE(window.Box(control::kTargetBinFileBox)->text(), QStringLiteral("sheet*.bin"));
  QCOMPARE(window.Box(control::kTargetCCodeBox)->text(), QStringLiteral("sheet*.c"));
  QVERIFY(window.Button(control::kCutImageButton)->isEnabled());
  QCOMPARE(window.StatusText(), QStringLiteral("Bmp width:68,height:36,Ready to cut!"));
  QVERIFY(SamePath(std::filesystem::current_path(), sources.path()));  // the chooser moved it there

  // 8 x 4 glyphs of 8 x 8 pixels, starting 2 pixels right and 4 down, at 2 bits.
  window.TypeNumbers(8, 8, 8, 4, 2, 4);
  window.Click(control::k2BitsRadio);
  window.Click(control::kCutImageButton);
  QCOMPARE(window.StatusText(), QStringLiteral("Cut ok"));
  QVERIFY(window.prompter().messages.empty());
  // Only one font file and one C file are written, and no question is asked, because 32 glyphs fit
  // within 256.
  QCOMPARE(FileNames(sources), (QStringList{"Tarsheet.bmp", "sheet.bmp", "sheet000.bin", "sheet000.c"}));

  // The target holds the grid alone: its pixel (x, y) is the source's (x + 2, y + 4).
  cutimage::Result<cutimage::Bmp16Image> target = cutimage::DecodeBmp16(ReadBytes(sources / "Tarsheet.bmp"), "");
  QVERIFY2(target.ok(), target.error().c_str());
  // The grid is 8 glyphs x 8 = 64 pixels wide and 4 x 8 = 32 high. With offsets 2 and 4 it fits
  // the 68 x 36 sheet, leaving 2 and 0 pixels to spare.
  QCOMPARE(target->InfoHeader.biWidth, 64);
  QCOMPARE(target->InfoHeader.biHeight, 32);
  const int stride = cutimage::RowStride(64);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      // For example, pixel (3, 0) is file row 31, byte 1, low nibble, and must equal SheetPixel(5,
      // 4) = 17 mod 16 = 1.
      const uint8_t packed = target->Pixels[(31 - y) * stride + x / 2];  // rows bottom-up
      const int pixel = x % 2 == 0 ? packed >> 4 : packed & 0x0F;
      QCOMPARE(pixel, static_cast<int>(SheetPixel(x + 2, y + 4)));
    }
  }

  const std::vector<uint8_t> font = ReadBytes(sources / "sheet000.bin");
  // A row of 8 pixels at 2 bits is 16 bits, so the file is 16 + 512 = 528 bytes.
  QCOMPARE(font.size(), size_t{16 + 32 * 8 * 2});  // header, 32 glyphs of 8 lines of 2 bytes
  QCOMPARE(GlyphCount(font), 32);
  QCOMPARE(font[2], uint8_t{8});  // glyph width
  QCOMPARE(font[3], uint8_t{8});  // glyph height
  QCOMPARE(font[8], uint8_t{0});  // not compressed
  QCOMPARE(font[9], uint8_t{1});  // log2 of 2 bits per pixel
  // The C array's name carries the glyph size 8x8 and the bit depth 2.
  QVERIFY(ReadText(sources / "sheet000.c").startsWith(QStringLiteral("unsigned char UserFont8x8_2[]= {")));
}

// There are two rows: a text file, and a valid 16-colour bitmap whose bit count is patched to 8.
// Each is refused with its own message.
void MainWindowCommandsTest::refusedSource_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("message");
  QTest::newRow("text file") << QByteArray("glyphs, honestly\n")
                             << QStringLiteral("Your select is not a bmp file,Please select another one");
  std::vector<uint8_t> eightBits = MakeBmp16(16, 16, SheetPixel);
  // Offset 28 is biBitCount: the 14-byte file header comes first, and the field sits 14 bytes into
  // the info header. Only the low byte needs changing, since the high byte of 4 is already 0.
  eightBits[28] = 8;  // biBitCount
  QTest::newRow("256-colour bitmap") << QByteArray(reinterpret_cast<const char*>(eightBits.data()), eightBits.size())
                                     << QStringLiteral("This is not a 16 colors bmp file ,Please select another one");
}

// A good source is accepted first, so the test can show what a later refusal keeps and what it
// drops.
void MainWindowCommandsTest::refusedSource() {
  QFETCH(QByteArray, content);
  QFETCH(QString, message);
  OpenWindow window;
  TempDir sources;
  WriteSheet(sources / "good.bmp", 32, 16);
  WriteBytes(sources / "bad.bmp", std::vector<uint8_t>(content.begin(), content.end()));
  window.ChooseSource(sources / "good.bmp");

  window.ChooseSource(sources / "bad.bmp");
  QCOMPARE(window.prompter().messages.size(), size_t{1});
  const auto& shown = window.prompter().messages.front();
  QCOMPARE(QString::fromStdString(shown.text), message);
  QCOMPARE(shown.caption, kProgramName);
  // The box is owned by the main window, carries only Ok, and is titled with the program's name.
  QCOMPARE(shown.owner, static_cast<QWidget*>(&window.dialog()));
  QVERIFY(shown.buttons == cutimage::MessageButtons::Ok);
  // The boxes keep the names of the accepted source, CutImage stays enabled, and
  // the status line keeps its text.
  QCOMPARE(window.Box(control::kSourceFileBox)->text(), QStringLiteral("good.bmp"));
  QCOMPARE(window.Box(control::kTargetBinFileBox)->text(), QStringLiteral("good*.bin"));
  QVERIFY(window.Button(control::kCutImageButton)->isEnabled());
  QCOMPARE(window.StatusText(), QStringLiteral("Bmp width:32,height:16,Ready to cut!"));

  // No source is held any more: CutImage stops at once.
  window.TypeNumbers(8, 8, 4, 2, 0, 0);
  window.Click(control::kCutImageButton);
  QCOMPARE(window.prompter().messages.size(), size_t{2});
  QCOMPARE(QString::fromStdString(window.prompter().messages.back().text), QStringLiteral("Can not open file"));
  // Nothing was written: the folder holds just the two sources.
  QCOMPARE(FileNames(sources), (QStringList{"bad.bmp", "good.bmp"}));
}

// Answering No keeps all 272 glyphs in one file. Answering Yes splits them into files of at most
// 256, here 256 and 16.
void MainWindowCommandsTest::questionForMoreThan256Glyphs_data() {
  QTest::addColumn<cutimage::MessageAnswer>("answer");
  QTest::addColumn<QStringList>("fontFiles");
  QTest::addColumn<QList<int>>("glyphCounts");
  QTest::newRow("No: one file") << cutimage::MessageAnswer::No << QStringList{"sheet000.bin"} << QList<int>{272};
  QTest::newRow("Yes: files of at most 256") << cutimage::MessageAnswer::Yes
                                             << QStringList{"sheet000.bin", "sheet001.bin"} << QList<int>{256, 16};
}

void MainWindowCommandsTest::questionForMoreThan256Glyphs() {
  QFETCH(cutimage::MessageAnswer, answer);
  QFETCH(QStringList, fontFiles);
  QFETCH(QList<int>, glyphCounts);
  OpenWindow window;
  TempDir sources;
  WriteSheet(sources / "sheet.bmp", 68, 64);
  // This stale numbered file from an earlier run must be gone after the cut, as the file list
  // below checks.
  WriteText(sources / "sheet007.bin", "left by an earlier run");
  window.ChooseSource(sources / "sheet.bmp");

  // The 68 x 64 sheet holds 68 / 4 = 17 by 64 / 4 = 16 cells of 4 x 4 pixels, which is 272 glyphs.
  // That is more than 256, so the cut asks the question.
  window.TypeNumbers(4, 4, 17, 16, 0, 0);  // 272 glyphs
  // The answer is queued before the click, so the scripted prompter has it when the question
  // comes.
  window.prompter().answers.push_back(answer);
  window.Click(control::kCutImageButton);

  QCOMPARE(window.prompter().messages.size(), size_t{1});
  const auto& question = window.prompter().messages.front();
  QCOMPARE(QString::fromStdString(question.text), QStringLiteral("Is the length of the target bin file limited in 256 ?"));
  QVERIFY(question.buttons == cutimage::MessageButtons::YesNo);
  QCOMPARE(question.caption, kProgramName);
  QCOMPARE(window.StatusText(), QStringLiteral("Cut ok"));

  QStringList expected = {"Tarsheet.bmp", "sheet.bmp"};
  // Each font file comes with a C file of the same number.
  for (const QString& name : fontFiles) expected << name << QString(name).replace(".bin", ".c");
  expected.sort();
  QCOMPARE(FileNames(sources), expected);  // sheet007.bin is gone
  for (qsizetype i = 0; i < fontFiles.size(); ++i) {
    QCOMPARE(GlyphCount(ReadBytes(sources / fontFiles[i].toStdString())), glyphCounts[i]);
  }
}

// The sheet is cut plainly, then cut again with compression over the same names, then the .bin is
// decompressed. Both the .bin and the .c must come back exactly as the plain cut left them.
void MainWindowCommandsTest::decompressRestoresTheUncompressedFile() {
  OpenWindow window;
  TempDir sources;
  WriteSheet(sources / "sheet.bmp", 64, 32);
  window.ChooseSource(sources / "sheet.bmp");
  window.TypeNumbers(16, 16, 4, 2, 0, 0);
  window.Click(control::kCutImageButton);
  const std::vector<uint8_t> plain = ReadBytes(sources / "sheet000.bin");
  const QString plainSource = ReadText(sources / "sheet000.c");

  window.Click(control::kCompressCheck);
  window.Click(control::kCutImageButton);
  const std::vector<uint8_t> compressed = ReadBytes(sources / "sheet000.bin");
  QCOMPARE(compressed[8], uint8_t{0x44});  // the compressed marker
  QVERIFY(compressed != plain);

  // The chooser opened by Decompress is answered with the compressed font file.
  window.prompter().chosenFiles.push_back(sources / "sheet000.bin");
  window.Click(control::kDeCompressButton);
  QCOMPARE(window.prompter().filters.back(), std::string("*.bin|*.bin|"));
  QVERIFY(ReadBytes(sources / "sheet000.bin") == plain);
  QCOMPARE(ReadText(sources / "sheet000.c"), plainSource);
  QVERIFY(window.prompter().messages.empty());
}

void MainWindowCommandsTest::downToFlash() {
  TempDir elsewhere;
  std::vector<uint8_t> logo(700), menu(300);
  // The two files get different byte patterns, so a misplaced or swapped copy shows up in the
  // final comparison.
  for (size_t i = 0; i < logo.size(); ++i) logo[i] = static_cast<uint8_t>(i * 7);
  for (size_t i = 0; i < menu.size(); ++i) menu[i] = static_cast<uint8_t>(i ^ 0x5A);
  WriteBytes(elsewhere / "logo.bin", logo);
  WriteBytes(elsewhere / "menu.bin", menu);
  // The window's folder gets the device ini and a CutImage.ini whose [DownLoad] section names
  // menu.bin as File26, with Add26 = 8.
  OpenWindow window({{"usb_cam770.ini", kDeviceIni},
                     {"CutImage.ini", "[DownLoad]\nFile26=" + (elsewhere / "menu.bin") + "\nAdd26=8\n"}});
  QCOMPARE(window.StatusText(), QStringLiteral("Load ini file ok!  Please select a file to cut."));

  // A file chosen with "...", at sector 2 typed in hexadecimal: byte address 0x400.
  window.prompter().chosenFiles.push_back(elsewhere / "logo.bin");
  window.Click(control::kSelectDownloadButton);
  QCOMPARE(window.prompter().filters.back(), std::string("*.*|*.*|"));
  QCOMPARE(window.Box(control::kDownloadFileNameBox)->text(), QStringLiteral("logo.bin"));  // found again through the current directory
  // The sector is counted in 512-byte units: 2 x 512 = 0x400, where logo.bin is expected below.
  window.Type(control::kSectorBox, "2");
  window.Click(control::kDownToFlashButton);
  QCOMPARE(window.StatusText(), QStringLiteral("Download file to Flash OK!"));

  // File and sector from CutImage.ini: the FileName box holds the number in hexadecimal.
  window.Click(control::kGetFromIniCheck);
  // The hexadecimal 1A is 26, which selects File26 and Add26 from CutImage.ini.
  window.Type(control::kDownloadFileNameBox, "1A");
  window.Click(control::kDownToFlashButton);
  QCOMPARE(window.StatusText(), QStringLiteral("Download file to Flash OK!"));
  QVERIFY(window.prompter().messages.empty());

  // Every byte not written stays erased. The flash image is 0x4000 bytes, and menu.bin lands at 8
  // x 512 = 0x1000.
  std::vector<uint8_t> expected(0x4000, cutimage::kErasedByte);
  std::copy(logo.begin(), logo.end(), expected.begin() + 0x400);
  std::copy(menu.begin(), menu.end(), expected.begin() + 8 * 512);
  QVERIFY(ReadBytes(window / "flash.img") == expected);
}

// A device that records what the download hands it.
class RecordingDevice final : public cutimage::DeviceLibrary {
 public:
  // statusLine points at the test's own variable, which must outlive the device.
  explicit RecordingDevice(void** statusLine) : statusLine_(statusLine) {}
  int32_t Load_IniFile(const std::string&) override { return cutimage::kDeviceOk; }
  // The handle the window hands over is recorded, and success is returned without writing
  // anything.
  int32_t DnloadBuffer2Flash(uint8_t*, uint32_t, uint32_t, cutimage::Window& statusWindow) override {
    *statusLine_ = statusWindow.StatusLineHandle();
    return cutimage::kDeviceOk;
  }

 private:
  void** statusLine_;
};

// The maker's library gets the native window of the status line, where it may
// show its progress.
void MainWindowCommandsTest::deviceGetsTheStatusLine() {
  void* statusLine = nullptr;
  // The recording device takes the simulated flash's place, and no ini files are written into the
  // folder.
  OpenWindow window({}, std::make_unique<RecordingDevice>(&statusLine));
  WriteText(window / "logo.bin", "logo");
  window.Type(control::kDownloadFileNameBox, QStringLiteral("logo.bin"));
  window.Click(control::kDownToFlashButton);
  QCOMPARE(window.StatusText(), QStringLiteral("Download file to Flash OK!"));
  QVERIFY(statusLine != nullptr);
  // The handle must be the status line's own native window, not the dialog's.
  QCOMPARE(statusLine, reinterpret_cast<void*>(window.dialog().Control(control::kStatusLine)->winId()));
  QVERIFY(statusLine != reinterpret_cast<void*>(window.dialog().winId()));
}

// The platform's own chooser and message box, through the window: the chooser
// shows the filter, the choice moves the current directory, and the refusal comes
// in a box owned by the window with the program's name as caption.
void MainWindowCommandsTest::platformChooserAndMessageBox() {
  TempDir start, sources;
  // The guard puts the working directory back when the test ends, since choosing a file moves it.
  cutimage::testing::CurrentDirectoryGuard restoreDirectory;
  WriteText(sources / "notes.bmp", "not a bitmap");
  // The test starts in a folder other than sources, so the check at the end proves that the choice
  // moved the directory.
  std::filesystem::current_path(start.path());
  CCutImageDlg dialog(std::make_unique<cutimage::SimulatedFlash>(), std::make_unique<PlatformPrompter>());
  dialog.show();

  QStringList filters;
  QString caption, text;
  QWidget* boxOwner = nullptr;
  // Both handlers are set up before the click, because the chooser and the box are modal and the
  // click returns only after they close.
  WhenModalOpens<QFileDialog>(&dialog, [&](QFileDialog* chooser) {
    filters = chooser->nameFilters();
    chooser->selectFile(QString::fromStdString(sources / "notes.bmp"));
    static_cast<QDialog*>(chooser)->accept();  // as its Open button does
  });
  WhenModalOpens<QMessageBox>(&dialog, [&](QMessageBox* box) {
    caption = box->windowTitle();
    text = box->text();
    boxOwner = box->parentWidget();
    box->button(QMessageBox::Ok)->click();
  });
  QTest::mouseClick(dialog.Control(control::kSelectSourceButton), Qt::LeftButton);

  QCOMPARE(filters, QStringList{"*.bmp (*.bmp)"});
  QCOMPARE(caption, kProgramName);
  QCOMPARE(text, QStringLiteral("Your select is not a bmp file,Please select another one"));
  QCOMPARE(boxOwner, static_cast<QWidget*>(&dialog));
  QVERIFY(SamePath(std::filesystem::current_path(), sources.path()));
}

// Each row pairs a button set and a pressed button with the answer ShowMessage must return. Escape
// in a Yes/No/Cancel box must count as Cancel.
void MainWindowCommandsTest::platformMessageBoxAnswers_data() {
  QTest::addColumn<cutimage::MessageButtons>("buttons");
  QTest::addColumn<int>("pressed");
  QTest::addColumn<cutimage::MessageAnswer>("answer");
  QTest::newRow("OK") << cutimage::MessageButtons::Ok << static_cast<int>(QMessageBox::Ok) << cutimage::MessageAnswer::Ok;
  QTest::newRow("Yes") << cutimage::MessageButtons::YesNo << static_cast<int>(QMessageBox::Yes) << cutimage::MessageAnswer::Yes;
  QTest::newRow("No") << cutimage::MessageButtons::YesNo << static_cast<int>(QMessageBox::No) << cutimage::MessageAnswer::No;
  for (const auto& [name, pressed, answer] :
       {std::tuple{"Save: Yes", QMessageBox::Yes, cutimage::MessageAnswer::Yes},
        std::tuple{"Discard: No", QMessageBox::No, cutimage::MessageAnswer::No},
        std::tuple{"Cancel", QMessageBox::Cancel, cutimage::MessageAnswer::Cancel}}) {
    // The pressed button is kept as an int so the Escape row can use -1, which is no standard
    // button.
    QTest::newRow(name) << cutimage::MessageButtons::YesNoCancel << static_cast<int>(pressed) << answer;
  }
  QTest::newRow("Escape: Cancel") << cutimage::MessageButtons::YesNoCancel << kEscapePressed
                                  << cutimage::MessageAnswer::Cancel;
}

void MainWindowCommandsTest::platformMessageBoxAnswers() {
  QFETCH(cutimage::MessageButtons, buttons);
  QFETCH(int, pressed);
  QFETCH(cutimage::MessageAnswer, answer);
  // A bare widget owns the box, so this test needs no main window.
  QWidget owner;
  QMessageBox::StandardButtons offered;
  QString text;
  WhenModalOpens<QMessageBox>(&owner, [&](QMessageBox* box) {
    offered = box->standardButtons();
    text = box->text();
    if (pressed == kEscapePressed) {
      QTest::keyClick(box, Qt::Key_Escape);
    } else {
      box->button(static_cast<QMessageBox::StandardButton>(pressed))->click();
    }
  });
  // Shown as it is: "<b>" is no markup and "\n" breaks the line.
  const std::string message = "Please input valid num:\n<b>XNUM(>0)</b>";
  PlatformPrompter prompter;
  QVERIFY(prompter.ShowMessage(&owner, kProgramName, message, buttons) == answer);
  QCOMPARE(text, QString::fromStdString(message));
  // Each button set is expected to offer its own buttons: Ok alone, Yes and No, or Yes, No and
  // Cancel.
  QMessageBox::StandardButtons expected = QMessageBox::Ok;
  if (buttons == cutimage::MessageButtons::YesNo) expected = QMessageBox::Yes | QMessageBox::No;
  if (buttons == cutimage::MessageButtons::YesNoCancel) expected = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  QCOMPARE(offered, expected);
}

// A filter is a list of description and pattern pairs, each ending in "|". Each pair becomes
// "description (patterns)", with ";" between patterns turned into spaces, and the pairs are joined
// by ";;".
void MainWindowCommandsTest::chooserFilters_data() {
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QString>("nameFilters");
  QTest::newRow("bitmaps") << QStringLiteral("*.bmp|*.bmp|") << QStringLiteral("*.bmp (*.bmp)");
  QTest::newRow("anything") << QStringLiteral("*.*|*.*|") << QStringLiteral("*.* (*.*)");
  QTest::newRow("two filters, two patterns") << QStringLiteral("Fonts|*.bin;*.fnt|All files|*.*|")
                                             << QStringLiteral("Fonts (*.bin *.fnt);;All files (*.*)");
}

void MainWindowCommandsTest::chooserFilters() {
  QFETCH(QString, filter);
  QFETCH(QString, nameFilters);
  QCOMPARE(QtNameFilters(filter.toStdString()), nameFilters);
}

// QTEST_MAIN creates the application object the windows need and runs every test slot.
QTEST_MAIN(MainWindowCommandsTest)
#include "main_window_commands_test.moc"
