#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include "autosend/views/auto_send_screen.h"
#include "core/app_controller.h"
#include "files/file_drawer_screen.h"
#include "signin/login_screen.h"
#include "support/emulator_session_fixture.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;

// Opens the screens in English and reads every text a user can see on them: a Korean
// text left over means a row of the translation table is missing.
namespace {

// What the visible labels, buttons, tooltips and field hints under `screen` show.
QStringList shownTexts(const QWidget* screen) {
    QStringList texts;
    for (const QWidget* widget : screen->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(screen))
            continue;
        texts.append(widget->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts.append(label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts.append(button->text());
        else if (const auto* line = qobject_cast<const QLineEdit*>(widget))
            texts.append(line->placeholderText());
        else if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
            texts.append(edit->placeholderText());
    }
    return texts;
}

// The texts that hold Hangul, one per line.
std::string korean(const QStringList& texts) {
    static const QRegularExpression hangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    QStringList found = texts.filter(hangul);
    found.removeDuplicates();
    return found.join(u'\n').toStdString();
}

class ScreenTextsTest : public EmulatorSessionFixture {
protected:
    void SetUp() override {
        openSession("screen-texts");
        controller.initDefaults();
        controller.sessionToken = token;
        controller.provideTo(&root);
        root.setLocale(QLocale(QLocale::English));
        root.resize(900, 1400);
        root.show();
    }

    template <typename Screen>
    Screen* open() {
        auto* screen = new Screen(&root);
        screen->resize(root.size());
        screen->show();
        return screen;
    }

    AppController controller;
    QWidget root;
};

} // namespace

TEST_F(ScreenTextsTest, TheLoginScreenIsAllInEnglish) {
    const auto* screen = open<LoginScreen>();
    EXPECT_EQ(korean(shownTexts(screen)), "");
}

TEST_F(ScreenTextsTest, TheAutoSendSettingsAreAllInEnglish) {
    auto* screen = open<AutoSendScreen>();
    ASSERT_TRUE(waitUntil([screen] { return screen->overviewApplied(); }));
    QTest::qWait(20);
    // The log table shows its column titles and statuses as written, so only the
    // settings tab is read.
    EXPECT_EQ(korean(shownTexts(screen)), "");
}

TEST_F(ScreenTextsTest, TheFileDrawerIsAllInEnglishEmptyAndWithFiles) {
    root.resize(900, 760);
    auto* empty = open<FileDrawerScreen>();
    ASSERT_TRUE(waitUntil([empty] { return !empty->isLoading(); }));
    EXPECT_EQ(korean(shownTexts(empty)), "") << "empty";
    delete empty;

    emulator.describeFiles(account.address,
                           {{"items",
                             {{{"name", "report.txt"}, {"mimeType", "text/plain"}},
                              {{"name", "photo.png"}, {"mimeType", "image/png"}}}}});
    auto* listed = open<FileDrawerScreen>();
    ASSERT_TRUE(waitUntil([listed] { return !listed->isLoading(); }));
    QTest::qWait(20);
    EXPECT_EQ(korean(shownTexts(listed)), "") << "with files";
}
