/*
 * Drives the compose screen through a ComposeScene and checks what can be seen on it: sizes,
 * focus, titles, starting text, attachments, error labels and button states. Widgets are looked up
 * by object name; the screen's tasks run to their end with runTask, or in the background with
 * startDetached when the test has to look while they run. What a pick returns is put into
 * scene.nextPick beforehand, and scene.closes tells how often the screen asked to close. Account
 * settings such as the signature are set before open(), so a test that needs another starting
 * state builds another scene.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "base/detached_task.h"
#include "compose/state/compose_state.h"
#include "compose/views/compose_attachment_list.h"
#include "compose/views/compose_attachment_picking.h"
#include "compose/views/compose_window_frame.h"
#include "compose/views/recipient_chip_field.h"
#include "compose/views/send_progress_dialog.h"
#include "compose_screen_fixture.h"
#include "i18n/translated_text.h"
#include "support/run_task.h"
#include "ui/overlay_route.h"
#include "ui/snack_bar.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// The body is plain text that holds literal <b> tags. A quote that took it for markup would lose
// them, which the reply test notices by looking for the tags as characters.
MailListItem message(const QString& subject) {
    MailListItem item;
    item.id = QStringLiteral("4");
    item.senderName = QStringLiteral("김하나");
    item.senderAddress = QStringLiteral("hana@example.com");
    item.subject = subject;
    item.plainText = QStringLiteral("안건은 <b>예산</b>입니다.");
    return item;
}

// An empty result stands for a hidden label, a label without text, a null pointer or a widget that
// is no QLabel. Comparing with QString() therefore checks that no message is on show, not that the
// label exists.
QString shownText(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->isVisible() ? label->text() : QString();
    return {};
}

// Content is filled in up to and including kMaxComposeFileBytes. Above that the file has a size
// but no bytes, so a test can offer a large file without allocating it.
PickedFile file(const QString& name, qint64 size) {
    return {name, size,
            size <= kMaxComposeFileBytes ? std::optional(QByteArray(size, 'x')) : std::nullopt};
}

} // namespace

TEST(ComposeScreen, TheTitleBarAndTheEditorFollowTheWindowsSize) {
    ComposeScene scene;
    scene.open();
    auto* frame = scene.find<ComposeWindowFrame>(QStringLiteral("compose-title-bar"));
    auto* editor = scene.find<RichTextEditor>(QStringLiteral("compose-editor"));
    ASSERT_TRUE(frame && editor);
    // The height below the bar decides the editor's box: it takes that height less 400, but at
    // least 320. So 721 gives 321 and 900 gives 500, while 500 would leave 100 and stays at 320.
    // The bar switches from 45 to 54 at a width of exactly 720, which the rows 719 and 720 pin
    // from both sides.
    const struct {
        int width;
        int below;
        int bar;
        int box;
    } cases[] = {{719, 720, 45, 320},
                 {720, 720, 54, 320},
                 {720, 721, 54, 321},
                 {1400, 900, 54, 500},
                 {600, 500, 45, 320}};
    for (const auto& [width, below, bar, box] : cases) {
        SCOPED_TRACE(testing::Message() << width << " x " << below);
        // The bar's own height is added to the window, so that the table's height is what remains
        // under it: the row 720 x 721 makes a window 775 high. The same width limit is repeated
        // here, and a change to it in the frame has to be made here too.
        scene.resize({width, below + (width < 720 ? 45 : 54)});
        EXPECT_EQ(frame->height(), bar);
        EXPECT_EQ(editor->height(), box);
    }
}

TEST(ComposeScreen, OnlyABlankFormTakesTheCursorAndOnlyADraftHasItsOwnTitle) {
    MailListItem draft = message(QStringLiteral("(제목 없음)"));
    draft.to = {QStringLiteral("kim@example.com")};
    // In the request the first member is the message answered or forwarded, the second a stored
    // draft. Only the empty request expects focus in the To input; a draft has no focus there
    // either, but gets the editing title.
    const struct {
        const char* name;
        ComposeRequest request;
        QString title;
        bool focused;
    } cases[] = {
        {"new", {}, QStringLiteral("새 메일 작성"), true},
        {"reply",
         {message(QStringLiteral("회의")), std::nullopt, ComposeMode::reply},
         QStringLiteral("새 메일 작성"),
         false},
        {"forward",
         {message(QStringLiteral("회의")), std::nullopt, ComposeMode::forward},
         QStringLiteral("새 메일 작성"),
         false},
        {"draft",
         {std::nullopt, draft, ComposeMode::newMessage},
         QStringLiteral("임시메일 수정"),
         false},
    };
    for (const auto& [name, request, title, focused] : cases) {
        SCOPED_TRACE(name);
        ComposeScene scene;
        // hasFocus() is true only inside the active window, so the window is activated before the
        // screen opens and chooses its focus.
        scene.root.activateWindow();
        scene.open(request);
        // Activation and focus changes arrive through the event loop; without this wait the check
        // could read the state before them.
        QTest::qWait(50);
        EXPECT_EQ(scene.find<TranslatedText>(QStringLiteral("compose-title"))->koreanText(), title);
        QLineEdit* to = scene.find<RecipientChipField>(QStringLiteral("compose-to"))->input();
        EXPECT_EQ(to->hasFocus(), focused);
    }
}

TEST(ComposeScreen, AReplyStartsWithItsSubjectSignatureAndQuoteAsText) {
    ComposeScene scene;
    scene.account().signature.enabled = true;
    scene.account().signature.html = QStringLiteral("<p>김하나 드림</p>");
    scene.open({message(QStringLiteral("회의")), std::nullopt, ComposeMode::reply});
    EXPECT_EQ(scene.screen->subjectInput()->text(), QStringLiteral("Re: 회의"));
    const QString body = scene.body();
    // The signature comes first and the quoted message after it. The cursor at position 0, checked
    // below, stands ahead of both, where the answer is typed.
    EXPECT_TRUE(body.startsWith(QStringLiteral("김하나 드림"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("---------- 원본 메시지 ----------")));
    EXPECT_TRUE(body.contains(QStringLiteral("안건은 <b>예산</b>입니다.")));
    EXPECT_EQ(scene.screen->editor()->textEdit()->textCursor().position(), 0);
    EXPECT_EQ(readRecipientField(&scene.root, QStringLiteral("compose-to")),
              QStringList{QStringLiteral("hana@example.com")});

    // A signature with text only goes in as that text; a disabled one leaves nothing.
    ComposeScene plain;
    plain.account().signature.enabled = true;
    plain.account().signature.text = QStringLiteral("-- 하나");
    plain.open();
    EXPECT_EQ(plain.body(), QStringLiteral("-- 하나"));
    ComposeScene none;
    // Only the text is set here and enabled is left as the scene provides it, so the body has to
    // stay empty although a signature exists.
    none.account().signature.text = QStringLiteral("-- 하나");
    none.open();
    EXPECT_EQ(none.body(), QString());
}

TEST(ComposeScreen, PickedFilesJoinTheStripAndARefusedOneIsNamed) {
    ComposeScene scene;
    scene.open();
    // Two of the four go in. big.zip is over the limit and is named in the snack bar; empty.txt
    // has no bytes and is left out, with the message speaking of big.zip alone. edge.PNG is
    // exactly at the limit, which is still allowed, and its upper-case ending must still give
    // image/png.
    scene.nextPick = {file(QStringLiteral("a.pdf"), 2048),
                      file(QStringLiteral("big.zip"), 11'000'000),
                      file(QStringLiteral("empty.txt"), 0),
                      file(QStringLiteral("edge.PNG"), kMaxComposeFileBytes)};
    auto* strip = scene.find<ComposeAttachmentList>(QStringLiteral("compose-attachments"));
    EXPECT_FALSE(strip->isVisible());
    QTest::mouseClick(scene.find<QWidget>(QStringLiteral("compose-attachment-picker")),
                      Qt::LeftButton);
    // The click only starts the pick, so the result is awaited. The wait ends once the list is no
    // longer empty, and the count of 2 right after relies on the accepted files joining before
    // control returns to the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scene.screen->attachments().isEmpty(); }, 2000));
    const QList<ComposeAttachment>& attached = scene.screen->attachments();
    ASSERT_EQ(attached.size(), 2);
    EXPECT_EQ(attached[0].fileName, QStringLiteral("a.pdf"));
    EXPECT_EQ(attached[1].mimeType, QStringLiteral("image/png"));
    EXPECT_EQ(SnackBar::of(scene.screen)->text(),
              QStringLiteral("big.zip은 10MB를 초과해 첨부할 수 없습니다."));
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->count(), 2);

    // The same file again is attached again; a chip's delete takes out only its own.
    scene.nextPick = {file(QStringLiteral("a.pdf"), 2048)};
    runTask(scene.screen->pickAttachments());
    // Removal goes by index, not by name. The list is a.pdf, edge.PNG, a.pdf at this point; taking
    // out 0 leaves edge.PNG and the second a.pdf, where a removal by name would have left one
    // file.
    scene.screen->removeAttachment(0);
    ASSERT_EQ(scene.screen->attachments().size(), 2);
    EXPECT_EQ(scene.screen->attachments()[0].fileName, QStringLiteral("edge.PNG"));
    EXPECT_EQ(strip->count(), 2);
}

TEST(ComposeScreen, SendChecksTheRecipientsThenTheSubjectThenTheBody) {
    ComposeScene scene;
    scene.open();
    auto* to = scene.find<RecipientChipField>(QStringLiteral("compose-to"));
    auto* toError = to->findChild<QLabel*>(QStringLiteral("recipient-error"));
    auto* subject = scene.find<QLabel>(QStringLiteral("compose-subject-error"));
    auto* body = scene.find<QLabel>(QStringLiteral("compose-body-error"));
    // Runs the send to its end and tells whether an overlay was opened. False means a check
    // stopped the send before the progress dialog, so the three refusals below need no session.
    const auto send = [&] {
        runTask(scene.screen->send());
        return scene.root.findChild<OverlayRoute*>() != nullptr;
    };

    // No dot follows the at sign, so this is no address and the field counts as empty. It is set
    // without Enter, which means the send itself has to take in text still being typed. The
    // subject has not been filled in either, yet its label stays hidden: the first failing check
    // is the only one reported.
    to->input()->setText(QStringLiteral("kim@example"));
    EXPECT_FALSE(send());
    EXPECT_EQ(shownText(toError), QStringLiteral("받는 사람을 입력해주세요."));
    EXPECT_FALSE(subject->isVisible());

    to->input()->setText(QStringLiteral("kim@example.com"));
    // Blanks alone count as no subject. With a valid address in place, the earlier recipient error
    // must also be gone after this send.
    scene.screen->subjectInput()->setText(QStringLiteral("   "));
    EXPECT_FALSE(send());
    EXPECT_EQ(shownText(toError), QString());
    EXPECT_TRUE(subject->isVisible());

    scene.screen->subjectInput()->setText(QStringLiteral("인사"));
    // Spaces and a line break count as an empty body, and with no attachment either the last check
    // refuses the send.
    scene.screen->editor()->textEdit()->setPlainText(QStringLiteral(" \n "));
    EXPECT_FALSE(send());
    EXPECT_FALSE(subject->isVisible());
    EXPECT_EQ(shownText(body), QStringLiteral("메일 본문을 입력하거나 파일을 첨부해주세요."));
}

TEST(ComposeScreen, ABlankBodyWithAFileOrAnImageAloneGoesToTheSend) {
    for (const bool image : {false, true}) {
        SCOPED_TRACE(image ? "image" : "file");
        ComposeScene scene;
        scene.open();
        scene.find<RecipientChipField>(QStringLiteral("compose-to"))
            ->input()
            ->setText(QStringLiteral("kim@example.com"));
        scene.screen->subjectInput()->setText(QStringLiteral("사진"));
        if (image) {
            scene.screen->editor()->insertImage(QStringLiteral(
                "data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7"));
            // The editor decodes the image before it joins the document.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return scene.screen->editor()->toHtml().contains(QStringLiteral("<img")); },
                3000));
        } else {
            scene.nextPick = {file(QStringLiteral("a.txt"), 3)};
            runTask(scene.screen->pickAttachments());
        }
        // No session here: the send fails and the dialog stays in its error form.
        startDetached(scene.screen->send(), QStringLiteral("Send"));
        // The dialog does not exist until the send has passed its checks, so it is looked up
        // afresh on each poll. Reaching the error form proves that the blank body was let through.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                auto* dialog = scene.root.findChild<SendProgressDialog*>();
                return dialog && dialog->mode() == SendProgressMode::error;
            },
            3000));
        EXPECT_FALSE(scene.find<QLabel>(QStringLiteral("compose-body-error"))->isVisible());
        // A failed send must neither close the screen nor clear the form, so that the mail can be
        // sent again.
        EXPECT_EQ(scene.closes, 0);
        EXPECT_EQ(scene.screen->subjectInput()->text(), QStringLiteral("사진"));
    }
}

TEST(ComposeScreen, WhileSendingTheButtonsRestAndTheSendButtonCounts) {
    ComposeScene scene;
    scene.open();
    // The test writes the sending figures into the shared state itself, in place of a real send.
    // The widgets learn of them through notify(), so each change of the fields has to be followed
    // by that call.
    ComposeState& state = scene.controller.state<ComposeState>();
    auto* send = scene.find<QAbstractButton>(QStringLiteral("compose-send"));
    auto* label = scene.find<QLabel>(QStringLiteral("compose-send-label"));
    EXPECT_EQ(label->text(), QStringLiteral("보내기"));
    // A total of 1 shows a word instead of a count; larger totals read done / total, so 1 of 4
    // gives "1 / 4". At 3 of 3 the buttons still rest, because sendingMail and not the figures
    // decides that.
    const struct {
        int done;
        int total;
        QString shown;
    } cases[] = {{0, 1, QStringLiteral("전송 중")},
                 {3, 3, QStringLiteral("3 / 3")},
                 {1, 4, QStringLiteral("1 / 4")}};
    for (const auto& [done, total, shown] : cases) {
        state.sendingMail = true;
        state.sendDone = done;
        state.sendTotal = total;
        state.notify();
        EXPECT_EQ(label->text(), shown);
        EXPECT_FALSE(send->isEnabled());
        EXPECT_FALSE(scene.find<QAbstractButton>(QStringLiteral("compose-save"))->isEnabled());
        EXPECT_FALSE(scene.find<QAbstractButton>(QStringLiteral("compose-close"))->isEnabled());
    }
    state.sendingMail = false;
    state.notify();
    EXPECT_TRUE(send->isEnabled());
    // click() does nothing on a disabled button, so the one close counted below also shows that
    // this button came back.
    scene.find<QAbstractButton>(QStringLiteral("compose-close"))->click();
    EXPECT_EQ(scene.closes, 1);
}

TEST(ComposeScreen, SavingAnUntouchedFormDoesNothing) {
    ComposeScene scene;
    scene.open();
    // With nothing entered there is no draft to store: the save ends without closing the screen
    // and without leaving an error text.
    runTask(scene.screen->saveDraft());
    EXPECT_EQ(scene.closes, 0);
    EXPECT_EQ(scene.controller.errorText, std::nullopt);
}
