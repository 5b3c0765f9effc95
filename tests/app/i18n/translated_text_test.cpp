/*
 * Checks that open widgets follow the language of the widget tree they sit in. Each label keeps
 * its Korean source and derives what it shows from that source, the inherited locale and, when
 * eliding, the width it has. The tests change the locale on the root and read the children, so
 * they rest on Qt passing a locale down to children that set none of their own. Input decorations
 * are covered both as a one-time translation and as a callback that runs again on each language
 * change.
 */
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "i18n/input_decoration.h"
#include "i18n/translate.h"
#include "i18n/translated_text.h"

using namespace brindle;

namespace {

// A root view with nested children, as the app's views sit under the root.
struct OpenView {
    // Declared first because members are built in order and the pane needs it as parent. It also
    // deletes the widgets below, which are plain pointers.
    QWidget root;
    QWidget* pane = new QWidget(&root);
    TranslatedText* cancel = new TranslatedText(QStringLiteral("취소"), pane);
    TranslatedText* unread = new TranslatedText(QStringLiteral("안읽음 7"), pane);
    QLineEdit* field = new QLineEdit(pane);

    OpenView() {
        auto* layout = new QVBoxLayout(pane);
        layout->addWidget(cancel);
        layout->addWidget(unread);
        layout->addWidget(field);
        root.resize(320, 200);
    }
};

} // namespace

TEST(TranslatedText, OpenViewsRetranslateInPlaceWhenTheLanguageChanges) {
    OpenView view;
    view.root.setLocale(QLocale(QStringLiteral("ko")));
    view.root.show();
    // Focus and typed keys need a window that is really shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.root));
    view.field->setFocus();
    QTest::keyClicks(view.field, QStringLiteral("draft"));
    // A QPointer turns null when its object is deleted, so the check after the loop would notice a
    // label that was replaced.
    const QPointer<TranslatedText> cancel = view.cancel;
    EXPECT_EQ(view.cancel->text(), "취소");

    const struct {
        const char* locale;
        const char* cancel;
        const char* unread;
    } steps[] = {{"en", "Cancel", "Unread 7"},
                 {"zh_TW", "取消", "未读 7"},
                 {"ru", "Отмена", "Непрочитано 7"},
                 {"ko", "취소", "안읽음 7"}};
    for (const auto& step : steps) {
        // setLocale sends the change event to the children before it returns, so their texts can
        // be read at once without running the event loop.
        view.root.setLocale(QLocale(QString::fromLatin1(step.locale)));
        EXPECT_EQ(view.cancel->text(), QString::fromUtf8(step.cancel)) << step.locale;
        EXPECT_EQ(view.unread->text(), QString::fromUtf8(step.unread)) << step.locale;
    }
    EXPECT_EQ(cancel.data(), view.cancel) << "the same view, not a new one";
    EXPECT_EQ(view.field->text(), "draft");
    EXPECT_TRUE(view.field->hasFocus());

    // The label added next is given no locale of its own; it takes Japanese from its parent while
    // being built.
    view.root.setLocale(QLocale(QStringLiteral("ja")));
    auto* added = new TranslatedText(QStringLiteral("뒤로"), view.pane);
    EXPECT_EQ(added->text(), "戻る") << "a view opened later starts in the current language";
    EXPECT_EQ(translate(view.field, QStringLiteral("확인")), "確認");
}

TEST(TranslatedText, ShowsPlainTextOnly) {
    TranslatedText label(QStringLiteral("<b>거래처</b> <img src=x>"));
    // QLabel's default format would detect the tags and render them as markup. Plain text shows
    // them as characters, which matters for names that come from outside.
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), "<b>거래처</b> <img src=x>");
}

TEST(TranslatedText, ElidesWithinItsLineLimitInEveryLanguage) {
    QWidget root;
    // The address is filled in before the label sees the text, so the translation has to match the
    // template and carry the address over.
    auto* label =
        new TranslatedText(QStringLiteral("{email}로 요약 전송 중")
                               .replace("{email}", "a-very-long-recipient-address@brindle.test"),
                           &root);
    label->setOverflow(TranslatedText::Overflow::ellipsis);
    label->setMaxLines(1);
    label->setFixedWidth(120);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    // Each language has its own length, so the cut is worked out again from the full translation
    // and not from the text already cut.
    for (const char* locale : {"ko", "en", "ja"}) {
        root.setLocale(QLocale(QString::fromLatin1(locale)));
        EXPECT_TRUE(label->text().endsWith(u'…')) << locale << label->text().toStdString();
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
                  label->contentsRect().width())
            << locale;
    }
    root.setLocale(QLocale(QStringLiteral("en")));
    // With eliding off the whole sentence returns, which shows that text() gives the displayed
    // text and that cutting it loses nothing.
    label->setOverflow(TranslatedText::Overflow::visible);
    EXPECT_EQ(label->text(), "Sending summaries to a-very-long-recipient-address@brindle.test");
}

TEST(TranslatedText, InputDecorationsTranslateTheirTextsOnly) {
    QWidget root;
    root.setLocale(QLocale(QStringLiteral("en")));
    const InputDecoration decoration{
        .label = QStringLiteral("취소"), .hint = QStringLiteral("안읽음 2"), .dense = true};
    const InputDecoration translated = translateInputDecoration(&root, decoration);
    EXPECT_EQ(translated.label, QStringLiteral("Cancel"));
    EXPECT_EQ(translated.hint, QStringLiteral("Unread 2"));
    // Fields that were not given stay absent and do not turn into empty texts.
    EXPECT_FALSE(translated.helper.has_value());
    EXPECT_FALSE(translated.error.has_value());
    EXPECT_TRUE(translated.dense);

    root.setLocale(QLocale(QStringLiteral("ko")));
    EXPECT_EQ(translateInputDecoration(&root, decoration), decoration);
}

TEST(TranslatedText, AFieldsDecorationFollowsItsLanguage) {
    QWidget root;
    root.setLocale(QLocale(QStringLiteral("ko")));
    auto* label = new QLabel(&root);
    auto* field = new QLineEdit(&root);
    int applied = 0;
    // The callback runs once straight away, before a language change, which is why the Korean
    // texts are expected right after this call. It captures locals by reference, so they must
    // outlive the field.
    keepInputDecorationTranslated(
        field, {.label = QStringLiteral("비밀번호"), .hint = QStringLiteral("성함을 입력해주세요")},
        [&](const InputDecoration& decoration) {
            ++applied;
            label->setText(decoration.label.value_or(QString()));
            field->setPlaceholderText(decoration.hint.value_or(QString()));
        });
    EXPECT_EQ(label->text(), "비밀번호");
    EXPECT_EQ(field->placeholderText(), "성함을 입력해주세요");

    root.setLocale(QLocale(QStringLiteral("en")));
    EXPECT_EQ(label->text(), "Password");
    EXPECT_EQ(field->placeholderText(), "Enter your name");

    // Gone with its field.
    delete field;
    // The callback writes to the field, so a call after the deletion would use a dead pointer. The
    // count shows that none comes.
    const int before = applied;
    root.setLocale(QLocale(QStringLiteral("ja")));
    EXPECT_EQ(applied, before);
}

// The label's size hint has to come from the whole text. If it came from the cut text, the layout
// would keep the label at its cut width and the text would not return when the window grows.
TEST(TranslatedText, ACutTextStillAsksForItsWholeWidth) {
    QWidget root;
    auto* layout = new QHBoxLayout(&root);
    auto* label = new TranslatedText(QStringLiteral("안읽음 123456789012345678901234567890"));
    label->setOverflow(TranslatedText::Overflow::ellipsis);
    label->setMaxLines(1);
    layout->addWidget(label);
    layout->addStretch(); // the label gets what it asks for, no more
    root.resize(80, 40);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    EXPECT_TRUE(label->text().endsWith(u'…'));
    root.resize(2000, 40);
    // The layout hands out the new width through events, so they need time to run before the text
    // is read.
    QTest::qWait(50);
    EXPECT_EQ(label->text(), label->koreanText()) << "room again: the whole text returns";
}
