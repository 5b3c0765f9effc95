/*
 * Checks the message view's widgets without fetching mail: the tests write an item into the
 * mailbox state, notify, and read labels, buttons and overlays back by object name. Between them
 * they cover the header, the body states, the toolbar, the raw source dialog, the recipients sheet
 * and the image preview. The fixture's open() is the common entry, and it can be called again with
 * a changed item to see the same pane follow. The last two tests need no home: one builds the
 * preview widget directly, the other calls a static function.
 */
#include <QAbstractButton>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "../views/mail_home_view_fixture.h"
#include "mailbox/reading/attachment_image_preview.h"
#include "mailbox/reading/message_action_toolbar.h"
#include "mailbox/reading/message_attachments_section.h"
#include "mailbox/reading/message_header_view.h"
#include "mailbox/reading/message_view_pane.h"
#include "mailbox/reading/raw_source_dialog.h"
#include "mailbox/reading/recipients_dialog.h"
#include "message_view/web/message_html_body.h"
#include "support/run_task.h"
#include "support/screenshot.h"
#include "ui/overlay_route.h"
#include "ui/snack_bar.h"
#include "ui/toolbar_popover_button.h"

using namespace brindle;
using brindle::test::saveShot;
using brindle::test::waitUntil;

namespace {

// A read mail whose body is already loaded as plain text, so opening it shows text at once. Tests
// change just the fields they are about; the date is the source of the "02:07 오후" expected in the
// header.
MailListItem message(const QString& id) {
    MailListItem item;
    item.id = id;
    item.subject = QStringLiteral("분기 보고서");
    item.senderName = QStringLiteral("김민지");
    item.senderAddress = QStringLiteral("minji@example.com");
    item.date = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    item.recipients = {QStringLiteral("me@example.com")};
    item.seen = true;
    item.bodyLoaded = true;
    item.plainText = QStringLiteral("본문입니다");
    return item;
}

// Encodes a real picture, so that the preview has something it can decode.
QByteArray pngBytes() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Passing std::nullopt stands for an attachment whose bytes are not at hand; it still gets a size,
// 2048, as a listed file would.
MailAttachmentInfo attachment(const char* name, const char* type,
                              std::optional<QByteArray> content) {
    MailAttachmentInfo info;
    info.fileName = QString::fromUtf8(name);
    info.mediaType = QString::fromLatin1(type);
    // The size has to be read before the next line moves the content away.
    info.sizeBytes = content ? content->size() : 2048;
    info.content = std::move(content);
    return info;
}

MailFolder folder(MailFolderKind kind, const char* name, int total, int unread) {
    MailFolder shown;
    shown.key = QString::fromUtf8(name);
    shown.displayName = QString::fromUtf8(name);
    shown.kind = kind;
    shown.messageCount = total;
    shown.unreadCount = unread;
    return shown;
}

class MessageViewPaneTest : public test::MailHomeViewTest {
protected:
    // The folder is put into the state before makeHome(), so the home finds a current folder from
    // the start.
    MessageViewPaneTest() {
        mailbox().currentFolder = folder(MailFolderKind::inbox, "받은메일함", 120, 3);
        makeHome();
    }

    // Replaces the open message and tells the listeners, then lets queued events run so that the
    // expectations after it see the updated widgets. Other state, such as the loading flag or the
    // folder, must be set before the call to be part of the same update.
    void open(const MailListItem& item) {
        mailbox().openMessage = item;
        mailbox().notify();
        QCoreApplication::processEvents();
    }

    MessageViewPane* pane() const { return home->findChild<MessageViewPane*>(); }

    // Returns the first widget of that name, visible or not, and null if there is none. The
    // default type is enough for visibility checks.
    template <typename T = QWidget>
    T* find(const char* key) const {
        return root.findChild<T*>(QString::fromLatin1(key));
    }

    // The shown one: a replaced widget lingers until its deletion runs.
    template <typename T>
    T* shown(const char* key) const {
        for (T* each : root.findChildren<T*>(QString::fromLatin1(key)))
            if (each->isVisible())
                return each;
        return nullptr;
    }

    // The label must exist, as the result of find() is used without a check.
    QString text(const char* key) const { return find<QLabel>(key)->text(); }

    // A route that is closing counts as gone although it is still in the widget tree. That lets
    // tests check right after a click on close, without waiting for the route to be removed.
    OverlayRoute* shownRoute(const char* key) const {
        OverlayRoute* route = find<OverlayRoute>(key);
        return route && !route->isClosing() ? route : nullptr;
    }
};

} // namespace

TEST_F(MessageViewPaneTest, HeaderBarCountsAndTheBodyFollowTheOpenMessage) {
    MailListItem item = message(QStringLiteral("7"));
    item.html = QStringLiteral("<p>본문입니다</p>");
    open(item);
    EXPECT_EQ(home->contentKey(), QStringLiteral("message"));
    EXPECT_EQ(text("message-detail-folder"), QStringLiteral("받은메일함"));
    EXPECT_EQ(text("message-detail-total"), QStringLiteral("120"));
    EXPECT_EQ(text("message-detail-of-total"), QStringLiteral("/ 120"));
    EXPECT_EQ(text("message-detail-unread"), QStringLiteral("안읽음 3"));
    EXPECT_EQ(pane()->bodyState(), QStringLiteral("html"));
    // The item has both an HTML and a plain text body; the HTML one wins.
    EXPECT_EQ(pane()->htmlBody()->html(), *item.html);
    EXPECT_EQ(text("message-header-date"), QStringLiteral("2024.03.05 (화) 02:07 오후"));
    EXPECT_FALSE(find("message-attachments")->isVisible());

    // While another body loads, only the progress shows; without text, the preview.
    MailListItem next = message(QStringLiteral("8"));
    next.bodyLoaded = false;
    next.plainText.reset();
    next.preview = QStringLiteral("미리보기");
    mailbox().messageBodyLoading = true;
    open(next);
    EXPECT_EQ(pane()->bodyState(), QStringLiteral("loading"));
    // The HTML of message 7 must be gone already, or the old body would stand under the new header
    // while message 8 loads.
    EXPECT_TRUE(pane()->htmlBody()->html().isEmpty());
    EXPECT_TRUE(find("message-detail-loading")->isVisible());
    // The load ends but the item still has neither HTML nor plain text, which is the case that
    // falls back to the preview.
    mailbox().messageBodyLoading = false;
    open(next);
    EXPECT_EQ(pane()->bodyState(), QStringLiteral("text"));
    EXPECT_EQ(text("message-detail-text"), QStringLiteral("미리보기"));
    // Text from a mail is never read as rich text, so markup in it stays visible as typed.
    EXPECT_EQ(find<QLabel>("message-detail-text")->textFormat(), Qt::PlainText);

    // With nothing unread the label is hidden instead of showing a zero.
    mailbox().currentFolder = folder(MailFolderKind::inbox, "받은메일함", 120, 0);
    open(next);
    EXPECT_FALSE(find("message-detail-unread")->isVisible());
}

TEST_F(MessageViewPaneTest, ToolbarLabelsFlipWithTheReadMarkAndTheSpamFolder) {
    open(message(QStringLiteral("7")));
    MessageActionToolbar* toolbar = pane()->toolbar();
    // The label names what a click will do, not the current state: a read mail offers 안읽음, an
    // unread one 읽음.
    EXPECT_EQ(toolbar->readButton()->label(), QStringLiteral("안읽음"));
    EXPECT_EQ(toolbar->spamButton()->label(), QStringLiteral("스팸신고"));

    // The id stays 7 and only the read mark differs, so a pane that refreshed on a new id alone
    // would keep the old label.
    MailListItem unread = message(QStringLiteral("7"));
    unread.seen = false;
    open(unread);
    EXPECT_EQ(toolbar->readButton()->label(), QStringLiteral("읽음"));

    // Whatever was selected, the report takes this message alone.
    mailbox().selectedIds = {QStringLiteral("1"), QStringLiteral("2")};
    toolbar->spamButton()->click();
    EXPECT_EQ(mailbox().selectedIds, QSet<QString>{QStringLiteral("7")});
    // The start of the error text tells the two directions apart: 스팸메일함 for the report here, 받은메일함
    // for the release below.
    EXPECT_TRUE(controller.errorText.value_or(QString()).startsWith(QStringLiteral("스팸메일함")));

    mailbox().currentFolder = folder(MailFolderKind::spam, "스팸메일함", 4, 0);
    open(unread);
    EXPECT_EQ(toolbar->spamButton()->label(), QStringLiteral("스팸 해제"));
    mailbox().selectedIds = {QStringLiteral("3")};
    toolbar->spamButton()->click();
    EXPECT_EQ(mailbox().selectedIds, QSet<QString>{QStringLiteral("7")});
    EXPECT_TRUE(controller.errorText.value_or(QString()).startsWith(QStringLiteral("받은메일함")));
}

TEST_F(MessageViewPaneTest, ReplyAllAsksForComposeWithTheOpenMessage) {
    open(message(QStringLiteral("7")));
    // Left empty until the signal arrives, so a missing signal cannot be mistaken for a request
    // with default values.
    std::optional<ComposeRequest> asked;
    QObject::connect(pane(), &MessageViewPane::composeRequested,
                     [&](const ComposeRequest& request) { asked = request; });
    find<QAbstractButton>("message-reply-all")->click();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->mode, ComposeMode::replyAll);
    ASSERT_TRUE(asked->source);
    EXPECT_EQ(asked->source->id, QStringLiteral("7"));
    EXPECT_EQ(home->contentKey(), QStringLiteral("compose"));
}

TEST_F(MessageViewPaneTest, RawSourceEntryNeedsASourceAndCopyKeepsTheDialogOpen) {
    const auto shownEntry = [&] { return shown<QPushButton>("mail-raw-source-entry"); };
    // Opens the menu and waits until the entry is visible, as it need not be there when the click
    // returns. If it never appears the result is null, which the callers check before using it.
    const auto openMore = [&] {
        shown<QAbstractButton>("message-more")->click();
        EXPECT_TRUE(waitUntil([&] { return shownEntry() != nullptr; }));
        return shownEntry();
    };
    MailListItem item = message(QStringLiteral("7"));
    item.rawSource = QString();
    open(item);
    QPushButton* entry = openMore();
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->isEnabled());
    // The menu is closed, and the closing waited for, before it is opened again. Otherwise
    // openMore() could find the disabled entry of this first opening and take it for the new one.
    auto* more = shown<ToolbarPopoverButton>("mail-more-button");
    more->route()->close();
    ASSERT_TRUE(waitUntil([&] { return !more->isOpen(); }));

    item.rawSource = QStringLiteral("From: minji@example.com\r\nSubject: <b>x</b>\r\n\r\n본문");
    open(item);
    entry = openMore();
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->isEnabled());
    entry->click();
    ASSERT_TRUE(waitUntil([&] { return shownRoute("raw-source-route") != nullptr; }));
    auto* source = find<QTextEdit>("raw-source-text");
    EXPECT_TRUE(source->isReadOnly());
    // QTextEdit ends its lines with a bare line feed, so the expected text is converted on a copy.
    // The <b> tags have to come back as written, which shows that the source was not set as HTML.
    EXPECT_EQ(source->toPlainText(),
              QString(*item.rawSource).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(text("raw-source-subject"), item.subject);

    find<QAbstractButton>("raw-source-copy")->click();
    // Copying takes the source itself and not the text of the editor: the clipboard keeps the CRLF
    // line ends.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), *item.rawSource);
    EXPECT_TRUE(shownRoute("raw-source-route"));
    EXPECT_EQ(SnackBar::of(home)->text(), QStringLiteral("메일 원본을 복사했습니다."));
    saveShot(root, QStringLiteral("raw-source"));

    find<QAbstractButton>("raw-source-close")->click();
    EXPECT_FALSE(shownRoute("raw-source-route"));
}

TEST_F(MessageViewPaneTest, RecipientsRowOpensTheSheetOnlyForTwoOrMore) {
    MailListItem item = message(QStringLiteral("7"));
    item.recipients.clear();
    open(item);
    // Fetched once and used through all three openings, so the pane has to update this row in
    // place and not replace it.
    MessageRecipientsRow* row = pane()->header()->recipientsRow();
    EXPECT_EQ(row->value(), QStringLiteral("-"));
    EXPECT_FALSE(row->showsChevron());

    item.recipients = {QStringLiteral("to@example.com")};
    open(item);
    EXPECT_EQ(row->value(), QStringLiteral("to@example.com"));
    EXPECT_FALSE(row->showsChevron());
    // One recipient is already shown in full on the row, so a click has nothing more to open.
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_FALSE(shownRoute("recipients-route"));

    item.recipients = {QStringLiteral("to@example.com"), QStringLiteral("cc1@example.com"),
                       QStringLiteral("bcc@example.com")};
    open(item);
    EXPECT_EQ(row->value(), QStringLiteral("to@example.com 외 2명"));
    EXPECT_TRUE(row->showsChevron());
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(shownRoute("recipients-route"));
    // The title counts all three recipients, while the row names the first and counts the other
    // two.
    EXPECT_EQ(text("recipients-dialog-title"), QStringLiteral("받는 사람 3명"));
    QStringList listed;
    for (QLabel* entry : find("recipients-dialog")
                             ->findChildren<QLabel*>(QStringLiteral("recipients-dialog-entry")))
        listed << entry->text();
    // Comparing whole lists also fixes the order, which is that of the message.
    EXPECT_EQ(listed, item.recipients);
    saveShot(root, QStringLiteral("recipients"));
}

TEST_F(MessageViewPaneTest, SenderLineFallsBackForAMissingSenderAndKeepsMailAsPlainText) {
    MailListItem item = message(QStringLiteral("7"));
    item.senderName.clear();
    item.senderAddress.clear();
    item.subject = QStringLiteral("<b>굵게</b>");
    open(item);
    // Without an address the angle brackets stay, empty, after the placeholder name.
    EXPECT_EQ(pane()->header()->senderText(), QStringLiteral("(보낸 사람 없음)  <>"));
    EXPECT_EQ(find<QLabel>("message-header-subject")->textFormat(), Qt::PlainText);

    // Name and address differ only in case here, so the name would just repeat the address. The
    // line then shows the part before the @ in its place.
    item.senderName = QStringLiteral("Minji@Example.com");
    item.senderAddress = QStringLiteral("minji@example.com");
    open(item);
    EXPECT_EQ(pane()->header()->senderText(), QStringLiteral("minji  <minji@example.com>"));
}

TEST_F(MessageViewPaneTest, ImagePreviewStepsOnlyAmongImagesWithContent) {
    MailListItem item = message(QStringLiteral("7"));
    item.recipients << QStringLiteral("team@example.com");
    item.plainText = QStringLiteral(
        "안녕하세요,\n\n1분기 보고서와 사진을 첨부합니다. 확인 부탁드립니다.\n\n김민지 드림");
    // One of each kind: a file with content, an image with content and an image without. Only the
    // second can be previewed.
    item.attachments = {attachment("계약서.pdf", "application/pdf", QByteArray("%PDF-1.4")),
                        attachment("photo.png", "image/png", pngBytes()),
                        attachment("large.jpg", "image/jpeg", std::nullopt)};
    open(item);
    ASSERT_TRUE(find("message-attachments")->isVisible());
    EXPECT_EQ(find<QLabel>("message-attachments-title")->text(), QStringLiteral("첨부 3개"));
    QList<MessageAttachmentTile*> tiles =
        find<MessageAttachmentsSection>("message-attachments")->tiles();
    ASSERT_EQ(tiles.size(), 3);
    for (int width : {600, 900, 1400}) {
        resizeTo(width);
        saveShot(root, QStringLiteral("message-%1").arg(width));
    }
    resizeTo(1400);
    // Saving depends on the content being there, not on the type: the PDF can be saved, the image
    // without bytes cannot.
    EXPECT_TRUE(tiles[0]->saveButton()->isEnabled());
    EXPECT_FALSE(tiles[2]->saveButton()->isEnabled());

    // A file and an image without content open nothing.
    QTest::mouseClick(tiles[0], Qt::LeftButton);
    QTest::mouseClick(tiles[2], Qt::LeftButton);
    EXPECT_FALSE(shownRoute("attachment-preview-route"));

    QTest::mouseClick(tiles[1], Qt::LeftButton);
    ASSERT_TRUE(shownRoute("attachment-preview-route"));
    auto* preview = find<AttachmentImagePreview>("attachment-image-preview");
    // The counter covers the images that can be shown, so it reads 1 of 1 although the message has
    // three attachments.
    EXPECT_EQ(preview->counterText(), QStringLiteral("1 / 1"));
    saveShot(root, QStringLiteral("preview"));
    EXPECT_TRUE(text("attachment-preview-details").endsWith(QStringLiteral(" · 1 / 1")));
    EXPECT_FALSE(find("attachment-preview-previous")->isVisible());
    EXPECT_FALSE(find("attachment-preview-next")->isVisible());
    // With a single image both directions are already at an end, so neither step moves the index
    // from 0.
    preview->step(1);
    preview->step(-1);
    EXPECT_EQ(preview->currentIndex(), 0);
    find<QAbstractButton>("attachment-preview-close")->click();
    EXPECT_FALSE(shownRoute("attachment-preview-route"));
}

TEST(AttachmentImagePreview, StepsWithinTheListAndShowsTheButtonsThatLeadSomewhere) {
    QList<MailAttachmentInfo> images = {attachment("a.png", "image/png", pngBytes()),
                                        attachment("b.png", "image/png", pngBytes())};
    // The start index counts from zero while the counter counts from one: index 1 of two images
    // reads "2 / 2".
    AttachmentImagePreview preview(images, 1);
    preview.resize(900, 700);
    // Children of a hidden widget report themselves as not visible, so without show() the button
    // checks below would mean nothing.
    preview.show();
    auto* previous = preview.findChild<QWidget*>(QStringLiteral("attachment-preview-previous"));
    auto* next = preview.findChild<QWidget*>(QStringLiteral("attachment-preview-next"));
    EXPECT_EQ(preview.counterText(), QStringLiteral("2 / 2"));
    EXPECT_TRUE(previous->isVisible());
    EXPECT_FALSE(next->isVisible());
    // A step past the last image is ignored; it does not wrap round to the first.
    preview.step(1);
    EXPECT_EQ(preview.currentIndex(), 1);
    preview.step(-1);
    EXPECT_EQ(preview.counterText(), QStringLiteral("1 / 2"));
    EXPECT_FALSE(previous->isVisible());
    EXPECT_TRUE(next->isVisible());
}

TEST(RawSourceDialog, NarrowWindowsGetTheNarrowMargins) {
    // 719 and 720 sit on either side of the limit: the wide margins begin at exactly 720. There
    // they leave 664 by 636 for the dialog, below its largest size, so they apply unchanged.
    EXPECT_EQ(RawSourceDialog::insetsFor({719, 700}), QMargins(12, 18, 12, 18));
    EXPECT_EQ(RawSourceDialog::insetsFor({720, 700}), QMargins(28, 32, 28, 32));
    // At most 1100 by 780, centred.
    EXPECT_EQ(RawSourceDialog::insetsFor({1400, 1000}), QMargins(150, 110, 150, 110));
}
