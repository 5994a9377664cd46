// The keyboard and the ends of the program: the Tab order, the bit-depth group,
// Enter and Escape, and Exit. The ways of ending the program run in a child
// process, this test program started again in one of its child modes.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/cut_image_app.h"
#include "app/tests/window_fixture.h"
#include "device/simulated_flash.h"
#include "platform/controls.h"
#include "tests/support/process.h"

namespace control = cutimage::control;
using cutimage::app::CCutImageApp;
using cutimage::app::CCutImageDlg;
using cutimage::app::testing::OpenWindow;
using cutimage::app::testing::ScriptedPrompter;
using cutimage::testing::MakeBmp16;
using cutimage::testing::RunProcess;
using cutimage::testing::TempDir;
using cutimage::testing::WriteBytes;

namespace {

// Child modes: argv[1] names one; the child prints what it saw on stdout.
constexpr const char* kEnterInNumberBox = "--child-enter-in-number-box";
constexpr const char* kEscape = "--child-escape";
constexpr const char* kExitWithSource = "--child-exit-with-source";

// Printed only once the modal run has returned normally, so the parent can tell whether a way of
// ending the program went back through the run or ended the process inside it.
constexpr const char* kModalRunEnded = "modal run ended";
// The parent test requires exit code 0, so this nonzero code from the watchdog makes it fail, and
// the watchdog's stderr line becomes the failure message.
constexpr int kWindowStayedOpen = 70;
// Ten seconds, far longer than an open, a key press and a close should take.
constexpr int kWatchdogMilliseconds = 10000;

// A window that does not close would leave the child running: end it instead.
void StartWatchdog() {
  // The timer fires only while an event loop still runs, that is, while the window has not closed.
  // std::_Exit skips destructors and atexit handlers, so nothing left open can hold the child up.
  QTimer::singleShot(kWatchdogMilliseconds, [] {
    std::fprintf(stderr, "the window stayed open\n");
    std::_Exit(kWindowStayedOpen);
  });
}

// Returns the first visible top-level CCutImageDlg, or nullptr while none is shown. A hidden
// dialog does not count.
CCutImageDlg* OpenMainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<CCutImageDlg*>(widget); dialog != nullptr && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

// The program's own start-up; once the window is open, a key goes to it.
int RunProgramAndPress(int argc, char** argv, bool enterInNumberBox) {
  CCutImageApp app(argc, argv);
  // A zero-delay timer runs only once an event loop spins. Here that is the modal run inside
  // InitInstance, after the window has opened. If no visible window is found, no key is sent, and
  // the watchdog ends the child with kWindowStayedOpen.
  QTimer::singleShot(0, [enterInNumberBox] {
    CCutImageDlg* dialog = OpenMainWindow();
    if (dialog == nullptr) return;
    // Typing "12" into the column box first means Enter has a value to copy back before the window
    // closes.
    auto* box = qobject_cast<QLineEdit*>(dialog->Control(control::kColNumBox));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("12"));
    // Both keys must close the window and let InitInstance return, so that the parent sees exit
    // code 0 and the marker line.
    QTest::keyClick(box, enterInNumberBox ? Qt::Key_Return : Qt::Key_Escape);
  });
  StartWatchdog();
  // The program's whole start-up, from loading its configuration through the modal window. It
  // returns only after the window has closed.
  const int exitCode = app.InitInstance();
  std::printf("%s\n", kModalRunEnded);
  return exitCode;
}

// A window with a source chosen; then Exit.
int RunWindowAndExit(int argc, char** argv) {
  // A plain QApplication with the dialog built by hand, using a simulated flash and a scripted
  // prompter, rather than the program's own start-up.
  QApplication app(argc, argv);
  // A relative name, so the sheet lands in the child's current folder. The parent expects this
  // sheet's 32 x 16 size on the status line.
  WriteBytes("sheet.bmp", MakeBmp16(32, 16, [](int x, int) { return static_cast<uint8_t>(x % 16); }));
  auto prompter = std::make_unique<ScriptedPrompter>();
  // The prompter answers the source chooser with this name when the "..." button is clicked below.
  prompter->chosenFiles.push_back("sheet.bmp");
  CCutImageDlg dialog(std::make_unique<cutimage::SimulatedFlash>(), std::move(prompter));
  // Using the dialog as the timer's context drops the callback if the dialog is gone before it
  // fires.
  QTimer::singleShot(0, &dialog, [&dialog] {
    QTest::mouseClick(dialog.Control(control::kSelectSourceButton), Qt::LeftButton);
    // The status line is this mode's only expected output: the parent compares stdout with exactly
    // this line and its newline.
    std::printf("%s\n", qobject_cast<QLabel*>(dialog.Control(control::kStatusLine))->text().toUtf8().constData());
    QTest::mouseClick(dialog.Control(control::kExitButton), Qt::LeftButton);
  });
  StartWatchdog();
  // The timer above fires inside this modal loop. Its Exit click is expected never to return here.
  dialog.exec();
  std::printf("%s\n", kModalRunEnded);
  return 0;
}

}  // namespace

class MainWindowKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void tabFollowsTheTemplateOrder();
  void bitDepthGroupIsNeverAllClear();
  void enterOnPushButtonClicksIt_data();
  void enterOnPushButtonClicksIt();
  void enterElsewhereOrEscapeClosesTheWindow_data();
  void enterElsewhereOrEscapeClosesTheWindow();
  void waysToEndTheProgram_data();
  void waysToEndTheProgram();
};

// The Tab chain must visit the controls in this order and wrap back to the start.
void MainWindowKeysTest::tabFollowsTheTemplateOrder() {
  OpenWindow window;
  // Disabled boxes, the status line, the swatches and the radio buttons take no Tab stop.
  const QList<int> order = {control::kSelectSourceButton, control::kFontWidthBox, control::kFontHeightBox, control::kColNumBox, control::kRowNumBox, control::kOffsetXBox, control::kDownloadFileNameBox, control::kSelectDownloadButton, control::kSectorBox,
                            control::kDownToFlashButton, control::kExitButton, control::kOffsetYBox, control::kCompressCheck, control::kDeCompressButton, control::kGetFromIniCheck, control::kSelectSourceButton};
  // Before any key, the focus must already sit on the first entry.
  QCOMPARE(window.dialog().focusWidget(), window.dialog().Control(order.front()));
  // Index 0 was checked above. The last entry repeats the first, so the final Tab proves the chain
  // wraps from GetFromIni back to SelectSource.
  for (qsizetype i = 1; i < order.size(); ++i) {
    QTest::keyClick(window.dialog().focusWidget(), Qt::Key_Tab);
    QWidget* focused = window.dialog().focusWidget();
    QVERIFY2(focused == window.dialog().Control(order[i]),
             qPrintable(QStringLiteral("Tab number %1 should reach %2").arg(i).arg(order[i])));
  }
}

void MainWindowKeysTest::bitDepthGroupIsNeverAllClear() {
  OpenWindow window;
  // Collects the checked radio ids in a fixed order. Comparing the result with a one-element list
  // therefore proves exactly one of them is checked.
  auto selected = [&window] {
    QList<int> ids;
    for (int id : {control::k1BitRadio, control::k2BitsRadio, control::k4BitsRadio}) {
      if (window.Button(id)->isChecked()) ids << id;
    }
    return ids;
  };
  // After opening, 4 bits is the only selection.
  QCOMPARE(selected(), QList<int>{control::k4BitsRadio});
  window.Click(control::k2BitsRadio);
  QCOMPARE(selected(), QList<int>{control::k2BitsRadio});
  window.Click(control::k2BitsRadio);  // clicking the selected one leaves it selected
  QCOMPARE(selected(), QList<int>{control::k2BitsRadio});
  window.Click(control::k1BitRadio);
  QCOMPARE(selected(), QList<int>{control::k1BitRadio});
  window.Click(control::kCompressCheck);  // Compress is no member of the group
  QCOMPARE(selected(), QList<int>{control::k1BitRadio});
  QVERIFY(window.Button(control::kCompressCheck)->isChecked());
}

// Rows give the button that takes Enter, the status line expected afterwards, and how many file
// choosers the prompter recorded.
void MainWindowKeysTest::enterOnPushButtonClicksIt_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<QString>("status");
  QTest::addColumn<int>("choosersShown");
  // Only the chooser from ChooseSource was shown, and the cut of the 32 x 16 sheet into 4 x 2
  // glyphs of 8 x 8 succeeds.
  QTest::newRow("CutImage") << control::kCutImageButton << QStringLiteral("Cut ok") << 1;
  // Enter on a "..." button opens a second chooser, and the status line still reads as it did
  // after loading the sheet.
  QTest::newRow("... beside SourceFile") << control::kSelectSourceButton << QStringLiteral("Bmp width:32,height:16,Ready to cut!") << 2;
  QTest::newRow("... beside FileName") << control::kSelectDownloadButton << QStringLiteral("Bmp width:32,height:16,Ready to cut!") << 2;
}

void MainWindowKeysTest::enterOnPushButtonClicksIt() {
  QFETCH(int, button);
  QFETCH(QString, status);
  QFETCH(int, choosersShown);
  OpenWindow window;
  WriteBytes(window / "sheet.bmp", MakeBmp16(32, 16, [](int x, int y) { return static_cast<uint8_t>(x ^ y); }));
  window.ChooseSource(window / "sheet.bmp");
  // 8 x 8 cells, 4 across and 2 down from (0, 0), cover the 32 x 16 sheet exactly.
  window.TypeNumbers(8, 8, 4, 2, 0, 0);

  window.Press(button, Qt::Key_Return);
  // Enter on a push button clicks it and leaves the window open, unlike Enter elsewhere.
  QVERIFY(window.dialog().isVisible());
  QCOMPARE(window.StatusText(), status);
  // Each chooser shown adds one entry to the prompter's filters.
  QCOMPARE(static_cast<int>(window.prompter().filters.size()), choosersShown);
}

void MainWindowKeysTest::enterElsewhereOrEscapeClosesTheWindow_data() {
  QTest::addColumn<int>("control");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("result");
  // Key_Return is the main Enter key. The Sector row checks the keypad's Key_Enter separately.
  const int enter = Qt::Key_Return, escape = Qt::Key_Escape;
  QTest::newRow("Enter in FontWidth") << control::kFontWidthBox << enter << static_cast<int>(QDialog::Accepted);
  QTest::newRow("Enter in Offset Y") << control::kOffsetYBox << enter << static_cast<int>(QDialog::Accepted);
  QTest::newRow("Enter in FileName") << control::kDownloadFileNameBox << enter << static_cast<int>(QDialog::Accepted);
  QTest::newRow("keypad Enter in Sector (Hex)") << control::kSectorBox << static_cast<int>(Qt::Key_Enter)
                                                << static_cast<int>(QDialog::Accepted);
  QTest::newRow("Enter on GetFromIni") << control::kGetFromIniCheck << enter << static_cast<int>(QDialog::Accepted);
  QTest::newRow("Escape in FontWidth") << control::kFontWidthBox << escape << static_cast<int>(QDialog::Rejected);
  QTest::newRow("Escape on Exit") << control::kExitButton << escape << static_cast<int>(QDialog::Rejected);
}

void MainWindowKeysTest::enterElsewhereOrEscapeClosesTheWindow() {
  QFETCH(int, control);
  QFETCH(int, key);
  QFETCH(int, result);
  OpenWindow window;
  // Typing a name first lets the state check at the end tell Enter (copied back) from Escape (left
  // as it was).
  window.Type(control::kDownloadFileNameBox, QStringLiteral("logo.bin"));
  window.Press(control, static_cast<Qt::Key>(key));
  QVERIFY(!window.dialog().isVisible());
  QCOMPARE(window.dialog().result(), result);
  // Enter copies the bound boxes back into the state; Escape leaves it as it was.
  QCOMPARE(QString::fromStdString(window.dialog().State().DownloadFileName),
           result == QDialog::Accepted ? QStringLiteral("logo.bin") : QString());
  // Closing by a key raises no message box.
  QVERIFY(window.prompter().messages.empty());
}

void MainWindowKeysTest::waysToEndTheProgram_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QString>("output");
  // The expected stdout includes the newline that printf adds.
  const QString ended = QString::fromLatin1(kModalRunEnded) + QLatin1Char('\n');
  QTest::newRow("Enter in a number box") << QString::fromLatin1(kEnterInNumberBox) << ended;
  QTest::newRow("Escape") << QString::fromLatin1(kEscape) << ended;
  // Exit ends the process at once, inside the modal run; the output already
  // printed is flushed as the process ends.
  QTest::newRow("Exit with a source loaded") << QString::fromLatin1(kExitWithSource)
                                             << QStringLiteral("Bmp width:32,height:16,Ready to cut!\n");
}

// Runs this same executable again in one child mode, with a fresh temporary folder as its start
// directory, and compares its stdout.
void MainWindowKeysTest::waysToEndTheProgram() {
  QFETCH(QString, mode);
  QFETCH(QString, output);
  TempDir startDir;
  const cutimage::testing::ProcessResult child =
      RunProcess(QApplication::applicationFilePath().toStdString(), {mode.toStdString()}, startDir.path());
  // On failure, the child's stderr (for example, the watchdog's line) becomes the message.
  QVERIFY2(child.exitCode == 0, child.err.c_str());
  QCOMPARE(QString::fromStdString(child.out), output);
}

// With exactly one argument naming a child mode, the process becomes that child. Otherwise it runs
// the test slots, and QTest parses any other arguments.
int main(int argc, char** argv) {
  // The children run on the same offscreen platform, also when started by hand.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 2 && std::strcmp(argv[1], kEnterInNumberBox) == 0) return RunProgramAndPress(argc, argv, true);
  if (argc == 2 && std::strcmp(argv[1], kEscape) == 0) return RunProgramAndPress(argc, argv, false);
  if (argc == 2 && std::strcmp(argv[1], kExitWithSource) == 0) return RunWindowAndExit(argc, argv);

  QApplication app(argc, argv);
  MainWindowKeysTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "main_window_keys_test.moc"
