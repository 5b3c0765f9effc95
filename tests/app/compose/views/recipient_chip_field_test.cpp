/*
 * Types, pastes, clicks and composes text in a RecipientChipField and checks which addresses
 * become chips. Text in the input turns into recipients when a separator arrives, on Enter, when
 * focus leaves, or when readRecipientField asks for the list; what is no valid address or is
 * already a chip is dropped on the way. FieldScene supplies an active window, since focus and
 * popup behaviour depend on it, and its settle() runs pending events before results are read. The
 * last test covers clearTextInput, which has to end an unfinished composition as well as the
 * committed text.
 */
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "compose/views/recipient_chip_field.h"
#include "ui/app_theme.h"
#include "ui/suggestion_popup.h"
#include "ui/text_input.h"

using namespace brindle;

namespace {

// All three contain an "e" and two share example.com, so short queries match several of them. The
// popup test expects its offers in this order.
const QStringList kKnown{"choi@example.com", "han@example.com", "lee@sample.org"};

// A window with a To field and a second input to move the focus to.
struct FieldScene {
    QWidget window;
    // Both inputs become children of window when they are added to its layout, so window deletes
    // them and these pointers are valid as long as the scene lives.
    RecipientChipField* field;
    QLineEdit* elsewhere;

    explicit FieldScene(const QStringList& initial = {}, const QStringList& known = kKnown) {
        AppTheme::apply(&window);
        window.setLocale(QLocale(QLocale::Korean));
        auto* column = new QVBoxLayout(&window);
        field = new RecipientChipField(QStringLiteral("compose-to"), QStringLiteral("받는 사람"),
                                       known, initial, true);
        elsewhere = new QLineEdit;
        column->addWidget(field);
        column->addWidget(elsewhere);
        column->addStretch();
        window.resize(720, 400);
        window.show();
        window.activateWindow();
        // Focus can be set reliably only once the window is active. The check is an EXPECT because
        // gtest's ASSERT macros return from the function, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        input()->setFocus();
    }

    QLineEdit* input() const { return field->input(); }
    void settle() const { QCoreApplication::processEvents(); }
    // Reads the address off the chips that are visible, so a removed chip that is hidden but not
    // yet deleted does not count. Comparing the result with recipients() checks that widgets and
    // data agree, order included.
    QStringList shownChips() const {
        QStringList shown;
        for (auto* chip : field->findChildren<QWidget*>(QStringLiteral("recipient-chip"))) {
            if (chip->isVisible())
                shown.append(chip->property("address").toString());
        }
        return shown;
    }
};

} // namespace

TEST(RecipientChipField, SeparatorsCommitAtOnceAndDropWhatIsNoAddress) {
    FieldScene scene;
    // The semicolon at the end does the committing; no Enter follows. It must not remain in the
    // input either.
    QTest::keyClicks(scene.input(), QStringLiteral("kim@example.com;"));
    scene.settle();
    EXPECT_EQ(scene.field->recipients(), QStringList{"kim@example.com"});
    EXPECT_TRUE(scene.input()->text().isEmpty());

    QTest::keyClicks(scene.input(), QStringLiteral("not-an-address,"));
    scene.settle();
    EXPECT_EQ(scene.field->recipients(), QStringList{"kim@example.com"});
    EXPECT_TRUE(scene.input()->text().isEmpty());

    // A paste of upper-case addresses: lower-case chips, the repeat once.
    scene.input()->insert(QStringLiteral("A@X.COM, B@Y.COM, kim@example.com"));
    scene.settle();
    EXPECT_EQ(scene.field->recipients(), (QStringList{"kim@example.com", "a@x.com", "b@y.com"}));
    EXPECT_EQ(scene.shownChips(), scene.field->recipients());
    EXPECT_EQ(scene.input()->placeholderText(), QStringLiteral("추가"));

    // Lines and tabs of a pasted list split too.
    scene.input()->insert(QStringLiteral("c@z.com\td@w.com\r\ne@v.com"));
    scene.settle();
    // mid(3) skips the three chips made above. The pair \r\n is a single cut and leaves no empty
    // address between d and e.
    EXPECT_EQ(scene.field->recipients().mid(3), (QStringList{"c@z.com", "d@w.com", "e@v.com"}));
    EXPECT_TRUE(scene.input()->text().isEmpty());
}

TEST(RecipientChipField, SpacesWaitForEnterLeavingTheFieldOrAReader) {
    FieldScene scene;
    EXPECT_EQ(scene.input()->placeholderText(), QStringLiteral("이메일 주소 입력"));
    // A space does not commit by itself, unlike a comma or semicolon, so both addresses stay as
    // text. Enter then commits the whole text and does split at the space, giving two chips.
    scene.input()->insert(QStringLiteral("a@x.com b@y.com"));
    scene.settle();
    EXPECT_EQ(scene.input()->text(), QStringLiteral("a@x.com b@y.com"));
    EXPECT_TRUE(scene.field->recipients().isEmpty());
    QTest::keyClick(scene.input(), Qt::Key_Return);
    EXPECT_EQ(scene.field->recipients(), (QStringList{"a@x.com", "b@y.com"}));

    // The same address again and an unfinished one: both go without a trace on leaving.
    QTest::keyClicks(scene.input(), QStringLiteral("a@x.com park"));
    scene.elsewhere->setFocus();
    scene.settle();
    EXPECT_EQ(scene.field->recipients(), (QStringList{"a@x.com", "b@y.com"}));
    EXPECT_TRUE(scene.input()->text().isEmpty());

    // A click into the box's free space comes back to typing.
    auto* box = scene.field->findChild<QWidget*>(QStringLiteral("recipient-chip-box"));
    // Four pixels from the right edge at half height lies beyond the chips and the input, so the
    // click hits the box itself.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    EXPECT_TRUE(scene.input()->hasFocus());

    // This text is never confirmed. The reader commits it before it answers, which is why the
    // third address is in the list and the input is empty afterwards.
    scene.input()->setText(QStringLiteral("c@z.com"));
    EXPECT_EQ(readRecipientField(&scene.window, QStringLiteral("compose-to")),
              (QStringList{"a@x.com", "b@y.com", "c@z.com"}));
    EXPECT_TRUE(scene.input()->text().isEmpty());
    // A name that no field in the window carries gives an empty list, so a caller may ask for a
    // field that is not there.
    EXPECT_TRUE(readRecipientField(&scene.window, QStringLiteral("compose-cc")).isEmpty());

    // Separators alone are no text to commit: they stay.
    scene.input()->setText(QStringLiteral("   "));
    scene.field->commitInput();
    EXPECT_EQ(scene.input()->text(), QStringLiteral("   "));
}

TEST(RecipientChipField, InitialAddressesStartTrimmedLowerCasedValidAndOnce) {
    // Five entries leave two: the second equals the first once that is trimmed and lower-cased,
    // "broken" and the empty one are no addresses, and LEE becomes lower case. The order of first
    // appearance stays.
    FieldScene scene({" Kim@Example.com ", "kim@example.com", "broken", "", "LEE@sample.org"});
    EXPECT_EQ(scene.field->recipients(), (QStringList{"kim@example.com", "lee@sample.org"}));
    EXPECT_EQ(scene.shownChips(), scene.field->recipients());

    const auto remove =
        scene.field->findChildren<QToolButton*>(QStringLiteral("recipient-chip-remove"));
    ASSERT_EQ(remove.size(), 2);
    QTest::mouseClick(remove.first(), Qt::LeftButton);
    scene.settle();
    EXPECT_EQ(scene.field->recipients(), QStringList{"lee@sample.org"});
    EXPECT_EQ(scene.shownChips(), QStringList{"lee@sample.org"});
}

TEST(RecipientChipField, OneLetterOffersEveryKnownAddressWithItButTheChosen) {
    FieldScene scene({"han@example.com"});
    SuggestionPopup* popup = scene.field->suggestionPopup();
    QTest::keyClicks(scene.input(), QStringLiteral("e"));
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->offers(), (QStringList{"choi@example.com", "lee@sample.org"}));
    EXPECT_GE(popup->width(), SuggestionPopup::kMinWidth);
    EXPECT_LE(popup->width(), SuggestionPopup::kMaxWidth);
    EXPECT_LE(popup->height(), SuggestionPopup::kMaxHeight);

    // Enter commits the typed text (no address: dropped), then picks the highlighted row.
    QTest::keyClick(scene.input(), Qt::Key_Down);
    EXPECT_EQ(popup->highlighted(), QStringLiteral("lee@sample.org"));
    QTest::keyClick(scene.input(), Qt::Key_Return);
    EXPECT_EQ(scene.field->recipients(), (QStringList{"han@example.com", "lee@sample.org"}));
    EXPECT_TRUE(scene.input()->text().isEmpty());
    EXPECT_FALSE(popup->isVisible());

    // A click chooses a row too; the typed address that is a chip already is offered no more.
    QTest::keyClicks(scene.input(), QStringLiteral("CHOI"));
    // The query matches without regard to case: upper-case CHOI finds the lower-case address.
    ASSERT_EQ(popup->offers(), QStringList{"choi@example.com"});
    auto* list = popup->findChild<QListWidget*>();
    // Item views take mouse events on their viewport, and visualItemRect() gives its rectangle in
    // viewport coordinates, so the click is sent there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(scene.field->recipients().last(), QStringLiteral("choi@example.com"));
    EXPECT_TRUE(scene.input()->hasFocus());
    QTest::keyClicks(scene.input(), QStringLiteral("example"));
    EXPECT_FALSE(popup->isVisible());
}

TEST(RecipientChipField, ClearingEndsTheTextAnInputMethodIsComposing) {
    FieldScene scene;
    // The cursor's place in an empty input is kept for comparison after the clearing.
    const QRect emptyCursor = scene.input()->inputMethodQuery(Qt::ImCursorRectangle).toRect();

    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(QStringLiteral("김"));
    QCoreApplication::sendEvent(scene.input(), &commit);
    const int committedX = scene.input()->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    // The first argument is text still being composed, with the cursor set behind its one letter.
    // text() leaves such text out, so it still reads as the committed letter alone, and only the
    // cursor's x position shows that a composition is there.
    QInputMethodEvent composing(QStringLiteral("한"),
                                {{QInputMethodEvent::Cursor, 1, 1, QVariant()}});
    QCoreApplication::sendEvent(scene.input(), &composing);
    ASSERT_EQ(scene.input()->text(), QStringLiteral("김"));
    // The composed letter shows, after the cursor's place in the committed text.
    ASSERT_GT(scene.input()->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(), committedX);

    clearTextInput(scene.input());
    EXPECT_TRUE(scene.input()->text().isEmpty());
    EXPECT_EQ(scene.input()->cursorPosition(), 0);
    EXPECT_FALSE(scene.input()->hasSelectedText());
    // An empty text() would not prove that the composition ended, since it never contained the
    // composed letter. The cursor being back at the x of the empty input does.
    EXPECT_EQ(scene.input()->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(), emptyCursor.x());
    // The next committed text starts afresh, with nothing of the old composition.
    QInputMethodEvent next(QString(), {});
    next.setCommitString(QStringLiteral("이"));
    QCoreApplication::sendEvent(scene.input(), &next);
    EXPECT_EQ(scene.input()->text(), QStringLiteral("이"));
}
