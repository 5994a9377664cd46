// The pixel editor of the preview's "Source and grid" tab, driven as a user drives
// it, with the files checked: strokes, a fill, a paste and an undo reach the sheet's
// file on a save and the font data file of the next cut; unsaved changes are asked
// about before the sheet is let go of or cut; Save As; and the recovery file of a
// window killed mid-edit.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include "app/edit_tool_bar.h"
#include "app/preview_window.h"
#include "app/source_tab.h"
#include "app/tests/editing_fixture.h"
#include "decoder/cutfont.h"
#include "pipeline/sheet_recovery.h"
#include "platform/controls.h"
#include "tests/support/test_files.h"

namespace control = cutimage::control;
using cutimage::MessageAnswer;
using cutimage::MessageButtons;
using cutimage::app::PreviewWindow;
using cutimage::app::SourceTab;
using cutimage::app::testing::At;
using cutimage::app::testing::ClickPixel;
using cutimage::app::testing::DragThrough;
using cutimage::app::testing::EditedPixels;
using cutimage::app::testing::FilePixels;
using cutimage::app::testing::kCellSide;
using cutimage::app::testing::OpenWindow;
using cutimage::app::testing::PressKeys;
using cutimage::app::testing::SheetPixels;
using cutimage::app::testing::StartEditing;
using cutimage::app::testing::StartPixels;

Q_DECLARE_METATYPE(cutimage::MessageAnswer)

namespace {

constexpr int kRecoveryPatienceMilliseconds = 5000;

// The glyphs of a 4-bit font data file as the device's decoder reads them, in the
// order of the sheet's cells; empty when it cannot read them.
std::vector<SheetPixels> GlyphsOfFile(const std::string& path) {
  const std::vector<uint8_t> file = cutimage::testing::ReadBytes(path);
  cutfont_info info{};
  if (cutfont_read_info(file.data(), file.size(), &info) != CUTFONT_OK) return {};
  std::vector<SheetPixels> glyphs(info.glyph_count, SheetPixels(size_t(info.width) * info.height));
  for (uint32_t glyph = 0; glyph < info.glyph_count; ++glyph) {
    if (cutfont_glyph(file.data(), file.size(), glyph, glyphs[glyph].data(), glyphs[glyph].size()) != CUTFONT_OK) {
      return {};
    }
  }
  return glyphs;
}

// The cell of a sheet 4 cells a row, as a glyph.
SheetPixels Cell(const SheetPixels& sheet, int cell) {
  SheetPixels pixels;
  for (int y = 0; y < kCellSide; ++y) {
    for (int x = 0; x < kCellSide; ++x) pixels.push_back(sheet[At(cell % 4 * kCellSide + x, cell / 4 * kCellSide + y)]);
  }
  return pixels;
}

// Every glyph of the file is its cell of sheet.
bool GlyphsAreCells(const std::string& fontFile, const SheetPixels& sheet) {
  const std::vector<SheetPixels> glyphs = GlyphsOfFile(fontFile);
  if (glyphs.size() != 8) return false;
  for (int cell = 0; cell < 8; ++cell) {
    if (glyphs[cell] != Cell(sheet, cell)) return false;
  }
  return true;
}

// A pencil line of index 9 across cell 1, from (9, 2) to (13, 2).
void DrawLineInCell1(SourceTab& tab, SheetPixels& expected) {
  tab.Tools().SwatchButton(9).click();
  PressKeys(tab, QKeySequence(Qt::Key_P));
  DragThrough(tab, {{9, 2}, {11, 2}, {13, 2}});
  for (int x = 9; x <= 13; ++x) expected[At(x, 2)] = 9;
}

}  // namespace

class SheetEditorWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void editsReachTheSavedFileAndTheCut();
  void cutWithUnsavedChanges_data();
  void cutWithUnsavedChanges();
  void lettingGoOfUnsavedChanges_data();
  void lettingGoOfUnsavedChanges();
  void saveAsMakesTheNewFileTheSource();
  void recoveryAfterTheWindowWasKilled_data();
  void recoveryAfterTheWindowWasKilled();
};

void SheetEditorWindowTest::editsReachTheSavedFileAndTheCut() {
  OpenWindow window;
  SourceTab& tab = StartEditing(window);
  QVERIFY(tab.Editing());
  PreviewWindow& preview = window.dialog().Preview();
  QCOMPARE(preview.windowTitle(), QStringLiteral("Preview: sheet.bmp"));
  SheetPixels expected = StartPixels();

  DrawLineInCell1(tab, expected);
  QCOMPARE(preview.windowTitle(), QStringLiteral("Preview: sheet.bmp*"));

  // The fill stops at the square's outline.
  tab.Tools().SwatchButton(3).click();
  PressKeys(tab, QKeySequence(Qt::Key_F));
  ClickPixel(tab, 3, 3);
  for (int y = 2; y <= 5; ++y) {
    for (int x = 2; x <= 5; ++x) expected[At(x, y)] = 3;
  }

  // Cell 0 copied onto the platform's clipboard and pasted into cell 2.
  PressKeys(tab, QKeySequence(Qt::Key_S));
  ClickPixel(tab, 4, 4);
  PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+C")));
  QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("cutimage-clipboard 1\n")));
  ClickPixel(tab, 20, 4);
  PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+V")));
  for (int y = 0; y < kCellSide; ++y) {
    for (int x = 0; x < kCellSide; ++x) expected[At(2 * kCellSide + x, y)] = expected[At(x, y)];
  }

  // A dot undone, redone and undone again.
  PressKeys(tab, QKeySequence(Qt::Key_P));
  ClickPixel(tab, 25, 5);
  QCOMPARE(EditedPixels(tab)[At(25, 5)], uint8_t{3});
  PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+Z")));
  QCOMPARE(EditedPixels(tab)[At(25, 5)], uint8_t{0});
  PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+Y")));
  QCOMPARE(EditedPixels(tab)[At(25, 5)], uint8_t{3});
  PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+Shift+Z")));  // nothing left to redo
  PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+Z")));
  QCOMPARE(EditedPixels(tab), expected);
  QCOMPARE(FilePixels(window / "sheet.bmp"), StartPixels());  // nothing saved yet

  PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+S")));
  QCOMPARE(FilePixels(window / "sheet.bmp"), expected);
  QCOMPARE(preview.windowTitle(), QStringLiteral("Preview: sheet.bmp"));

  // Saved: the cut asks nothing and takes the saved pixels.
  window.Click(control::kCutImageButton);
  QCOMPARE(window.StatusText(), QStringLiteral("Cut ok"));
  QVERIFY(window.prompter().messages.empty());
  QVERIFY(GlyphsAreCells(window / "sheet000.bin", expected));
  QVERIFY(tab.Editing());
}

void SheetEditorWindowTest::cutWithUnsavedChanges_data() {
  QTest::addColumn<MessageAnswer>("answer");
  QTest::newRow("Yes: saved, then cut") << MessageAnswer::Yes;
  QTest::newRow("No: the file cut as it was saved") << MessageAnswer::No;
  QTest::newRow("Cancel: no cut") << MessageAnswer::Cancel;
}

void SheetEditorWindowTest::cutWithUnsavedChanges() {
  QFETCH(MessageAnswer, answer);
  OpenWindow window;
  SourceTab& tab = StartEditing(window);
  SheetPixels edited = StartPixels();
  DrawLineInCell1(tab, edited);

  window.prompter().answers.push_back(answer);
  window.Click(control::kCutImageButton);
  QCOMPARE(window.prompter().messages.size(), size_t{1});
  QCOMPARE(window.prompter().messages[0].text, std::string("Save the changes to sheet.bmp before the cut?"));
  QVERIFY(window.prompter().messages[0].buttons == MessageButtons::YesNoCancel);
  QCOMPARE(window.prompter().messages[0].owner, &window.dialog());

  const bool saved = answer == MessageAnswer::Yes;
  QCOMPARE(FilePixels(window / "sheet.bmp"), saved ? edited : StartPixels());
  QCOMPARE(EditedPixels(tab), edited);  // the edits stay in every case
  QCOMPARE(window.dialog().Preview().windowTitle().endsWith(QLatin1Char('*')), !saved);
  if (answer == MessageAnswer::Cancel) {
    QVERIFY(!QFile::exists(QString::fromStdString(window / "sheet000.bin")));
    QVERIFY(window.StatusText() != QStringLiteral("Cut ok"));
  } else {
    QCOMPARE(window.StatusText(), QStringLiteral("Cut ok"));
    QVERIFY(GlyphsAreCells(window / "sheet000.bin", saved ? edited : StartPixels()));
  }
}

void SheetEditorWindowTest::lettingGoOfUnsavedChanges_data() {
  QTest::addColumn<QString>("way");
  QTest::addColumn<MessageAnswer>("answer");
  for (const char* way : {"close the preview", "choose another source", "Escape in the main window"}) {
    for (const auto& [name, answer] : {std::pair{"Yes", MessageAnswer::Yes}, std::pair{"No", MessageAnswer::No},
                                       std::pair{"Cancel", MessageAnswer::Cancel}}) {
      QTest::addRow("%s, %s", way, name) << QString::fromLatin1(way) << answer;
    }
  }
  // Yes or No would end this test program.
  QTest::newRow("Exit, Cancel") << QStringLiteral("Exit") << MessageAnswer::Cancel;
}

// The question, and what each answer leaves: Yes saves, No gives the changes up
// (and the recovery file with them), Cancel keeps everything as it was.
void SheetEditorWindowTest::lettingGoOfUnsavedChanges() {
  QFETCH(QString, way);
  QFETCH(MessageAnswer, answer);
  OpenWindow window;
  SourceTab& tab = StartEditing(window);
  SheetPixels edited = StartPixels();
  DrawLineInCell1(tab, edited);
  const QString recovery = QString::fromStdString(cutimage::RecoveryPathBeside(window / "sheet.bmp"));
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recovery), kRecoveryPatienceMilliseconds);
  cutimage::testing::WriteBytes(window / "other.bmp", cutimage::testing::MakeBmp16(16, 8, [](int, int) { return 1; }));

  PreviewWindow& preview = window.dialog().Preview();
  window.prompter().answers.push_back(answer);
  if (way == QStringLiteral("close the preview")) {
    preview.close();
  } else if (way == QStringLiteral("choose another source")) {
    window.ChooseSource(window / "other.bmp");
  } else if (way == QStringLiteral("Escape in the main window")) {
    window.Press(control::kFontWidthBox, Qt::Key_Escape);
  } else {
    window.Click(control::kExitButton);
  }
  QCOMPARE(window.prompter().messages.size(), size_t{1});
  QCOMPARE(window.prompter().messages[0].text, std::string("Save the changes to sheet.bmp?"));
  QVERIFY(window.prompter().messages[0].buttons == MessageButtons::YesNoCancel);

  const bool cancelled = answer == MessageAnswer::Cancel;
  QCOMPARE(FilePixels(window / "sheet.bmp"), answer == MessageAnswer::Yes ? edited : StartPixels());
  QCOMPARE(QFile::exists(recovery), cancelled);
  QCOMPARE(tab.Editing(), cancelled);
  if (cancelled) {
    QCOMPARE(EditedPixels(tab), edited);
    QCOMPARE(preview.windowTitle(), QStringLiteral("Preview: sheet.bmp*"));
    QVERIFY(preview.isVisible());
    QVERIFY(window.dialog().isVisible());
    QCOMPARE(window.Box(control::kSourceFileBox)->text(), QStringLiteral("sheet.bmp"));
  } else if (way == QStringLiteral("choose another source")) {
    QCOMPARE(window.Box(control::kSourceFileBox)->text(), QStringLiteral("other.bmp"));
    QCOMPARE(preview.windowTitle(), QStringLiteral("Preview: other.bmp"));
  } else {
    QVERIFY(!(way == QStringLiteral("close the preview") ? preview.isVisible() : window.dialog().isVisible()));
  }
}

void SheetEditorWindowTest::saveAsMakesTheNewFileTheSource() {
  OpenWindow window;
  SourceTab& tab = StartEditing(window);
  SheetPixels edited = StartPixels();
  DrawLineInCell1(tab, edited);

  window.prompter().chosenFiles.push_back(window / "copy.bmp");
  tab.Tools().SaveAsButton().click();
  QCOMPARE(window.prompter().filters.back(), std::string("*.bmp|*.bmp|"));
  QCOMPARE(FilePixels(window / "copy.bmp"), edited);
  QCOMPARE(FilePixels(window / "sheet.bmp"), StartPixels());
  QCOMPARE(window.dialog().Preview().windowTitle(), QStringLiteral("Preview: copy.bmp"));
  QCOMPARE(window.Box(control::kSourceFileBox)->text(), QStringLiteral("copy.bmp"));

  // The next edit and save go to the new file, and the cut takes it.
  ClickPixel(tab, 20, 4);
  edited[At(20, 4)] = 9;
  tab.Tools().SaveButton().click();
  QCOMPARE(FilePixels(window / "copy.bmp"), edited);
  window.Click(control::kCutImageButton);
  QCOMPARE(window.StatusText(), QStringLiteral("Cut ok"));
  QVERIFY(GlyphsAreCells(window / "copy000.bin", edited));
  QCOMPARE(FilePixels(window / "sheet.bmp"), StartPixels());
}

void SheetEditorWindowTest::recoveryAfterTheWindowWasKilled_data() {
  QTest::addColumn<MessageAnswer>("answer");
  QTest::newRow("restored") << MessageAnswer::Yes;
  QTest::newRow("declined") << MessageAnswer::No;
}

// A real window of ours edits the sheet, and is killed with SIGKILL once its
// recovery file is written: the sheet's file is untouched, and opening the sheet
// offers what the killed window had drawn.
void SheetEditorWindowTest::recoveryAfterTheWindowWasKilled() {
  QFETCH(MessageAnswer, answer);
  OpenWindow window;
  cutimage::testing::WriteBytes(window / "sheet.bmp",
                                cutimage::testing::MakeBmp16(cutimage::app::testing::kSheetWidth,
                                                             cutimage::app::testing::kSheetHeight,
                                                             cutimage::app::testing::StartPixel));
  QProcess child;
  child.setWorkingDirectory(QString::fromStdString(window.startDir()));
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QStringLiteral(CUTIMAGE_EDIT_UNTIL_KILLED), {QStringLiteral("sheet.bmp")});
  QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
  QByteArray said;
  while (!said.contains('\n') && child.waitForReadyRead(20000)) said += child.readAllStandardOutput();
  QCOMPARE(said, QByteArray("recovery written\n"));
  child.kill();  // SIGKILL
  QVERIFY(child.waitForFinished());
  QCOMPARE(child.exitStatus(), QProcess::CrashExit);

  QCOMPARE(FilePixels(window / "sheet.bmp"), StartPixels());
  const QString recovery = QString::fromStdString(cutimage::RecoveryPathBeside(window / "sheet.bmp"));
  QVERIFY(QFile::exists(recovery));
  window.prompter().answers.push_back(answer);
  SourceTab& tab = StartEditing(window.dialog(), window.prompter(), window / "sheet.bmp");
  QVERIFY(tab.Editing());
  QCOMPARE(window.prompter().messages.size(), size_t{1});
  const std::string& question = window.prompter().messages[0].text;
  QVERIFY2(question.starts_with("Restore the unsaved changes of sheet.bmp from "), question.c_str());
  QVERIFY(window.prompter().messages[0].buttons == MessageButtons::YesNo);

  SheetPixels drawn = StartPixels();
  for (int x = 9; x <= 13; ++x) drawn[At(x, 2)] = 9;  // the child's line
  const bool restored = answer == MessageAnswer::Yes;
  QCOMPARE(EditedPixels(tab), restored ? drawn : StartPixels());
  QCOMPARE(window.dialog().Preview().windowTitle().endsWith(QLatin1Char('*')), restored);
  QCOMPARE(QFile::exists(recovery), restored);  // kept until a save, or removed
  if (restored) {
    PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(FilePixels(window / "sheet.bmp"), drawn);
    QVERIFY(!QFile::exists(recovery));
  }
}

QTEST_MAIN(SheetEditorWindowTest)
#include "sheet_editor_window_test.moc"
