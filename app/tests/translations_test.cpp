// The window in the user's language: the preview, its Font tab and the editor's
// buttons in Chinese for a Chinese locale (and for LANG=zh_CN.UTF-8, which this
// test runs under), English for the others; the dialog's own captions and the
// commands' messages the same in every language.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/font_tab.h"
#include "app/preview_window.h"
#include "app/tests/window_fixture.h"
#include "app/translations.h"

using cutimage::app::PreviewWindow;
using cutimage::app::Translations;
using cutimage::app::testing::OpenWindow;

namespace {

QStringList TextsOf(const QWidget& parent) {
  QStringList texts;
  for (const QLabel* label : parent.findChildren<QLabel*>()) texts << label->text();
  for (const QAbstractButton* button : parent.findChildren<QAbstractButton*>()) texts << button->text();
  for (const QLineEdit* box : parent.findChildren<QLineEdit*>()) texts << box->placeholderText();
  return texts;
}

QStringList TabTitles(const PreviewWindow& preview) {
  const QTabWidget* tabs = preview.findChild<QTabWidget*>();
  QStringList titles;
  for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i);
  return titles;
}

// The main window's own caption and controls' texts (not its preview's), in the order they are found.
QStringList DialogTexts(const QWidget& dialog) {
  QStringList texts{dialog.windowTitle()};
  for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    if (button->window() == &dialog) texts << button->text();
  }
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->window() == &dialog) texts << label->text();
  }
  return texts;
}

}  // namespace

class TranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void previewFollowsTheLocale_data();
  void previewFollowsTheLocale();
  void dialogAndMessagesKeepTheirWording();
};

void TranslationsTest::previewFollowsTheLocale_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<bool>("chinese");
  QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China) << true;
  QTest::newRow("the system's, LANG=zh_CN.UTF-8") << QLocale::system() << true;
  QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
  QTest::newRow("de_DE, no catalogue") << QLocale(QLocale::German, QLocale::Germany) << false;
}

void TranslationsTest::previewFollowsTheLocale() {
  QFETCH(QLocale, locale);
  QFETCH(bool, chinese);
  const Translations translations(locale);
  QCOMPARE(translations.Installed(), chinese);
  OpenWindow window;
  PreviewWindow& preview = window.dialog().Preview();
  QTest::keyClick(&window.dialog(), Qt::Key_F, Qt::ControlModifier);  // opens the Font tab
  QVERIFY(preview.ShowingFont());

  const QStringList titles = TabTitles(preview);
  const QStringList font = TextsOf(preview.Font());
  const QStringList all = TextsOf(preview);
  window.prompter().chosenFiles.push_back("/no/such/font.ttf");
  QTest::mouseClick(preview.Font().findChildren<QPushButton*>().front(), Qt::LeftButton);  // the "..." beside Font
  QCOMPARE(window.prompter().filters.size(), size_t(1));
  const QString filter = QString::fromStdString(window.prompter().filters.back());
  if (chinese) {
    QCOMPARE(titles, (QStringList{QStringLiteral("源图与网格"), QStringLiteral("字形"), QStringLiteral("字体")}));
    for (const char* text : {"字号", "每行字数", "墨色", "描边", "阴影", "文本文件", "生成字模图",
                             "严格：拒绝字体中缺少的字符",
                             "TrueType、OpenType、BDF 或 PCF 字体，按后备顺序，以 ; 分隔", "示例文字", "图片..."}) {
      QVERIFY2(font.contains(QString::fromUtf8(text)), text);
    }
    for (const char* text : {"编辑", "适合"}) QVERIFY2(all.contains(QString::fromUtf8(text)), text);
    QVERIFY2(filter.startsWith(QStringLiteral("字体|*.ttf;")) && filter.contains(QStringLiteral("|所有文件|*|")),
             qPrintable(filter));
    for (const char* english : {"Glyphs a row", "Make sheet", "Edit", "Fit"}) {
      QVERIFY2(!all.contains(QString::fromLatin1(english)), english);
    }
  } else {
    QCOMPARE(titles, (QStringList{QStringLiteral("Source and grid"), QStringLiteral("Glyphs"), QStringLiteral("Font")}));
    for (const char* text : {"Size", "Glyphs a row", "Ink", "Outline", "Shadow", "Text file", "Make sheet",
                             "Sample text", "Picture..."}) {
      QVERIFY2(font.contains(QString::fromLatin1(text)), text);
    }
    for (const char* text : {"Edit", "Fit"}) QVERIFY2(all.contains(QString::fromLatin1(text)), text);
    QVERIFY2(filter.startsWith(QStringLiteral("Fonts|*.ttf;")), qPrintable(filter));
  }
}

// Scripts and tests read the dialog's captions, its status line and the commands'
// messages: a Chinese window shows them as an English one does.
void TranslationsTest::dialogAndMessagesKeepTheirWording() {
  const auto shown = [](OpenWindow& window) {
    QStringList texts = DialogTexts(window.dialog());
    window.ChooseSource("/no/such/sheet.bmp");
    texts << window.StatusText();
    for (const auto& message : window.prompter().messages) texts << message.caption << QString::fromStdString(message.text);
    return texts;
  };
  QStringList english;
  {
    OpenWindow window;
    english = shown(window);
    QCOMPARE(window.prompter().messages.size(), size_t(1));  // the source that cannot be opened
  }
  QVERIFY(english.contains(QStringLiteral("DeCompress")));
  const Translations translations(QLocale(QLocale::Chinese, QLocale::China));
  QVERIFY(translations.Installed());
  OpenWindow window;
  QCOMPARE(shown(window), english);
}

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
