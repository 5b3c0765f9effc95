/*
 * Checks how composed mail is turned into MIME, and how images embedded in the HTML are lifted out
 * of it first. Most tests go the full round: compose data goes through buildOutgoingMail and
 * MessageBuilder::render, and the bytes are parsed again, so that the assertions read what a
 * receiver would. The extraction test instead compares the rewritten HTML and the collected parts
 * directly. The helpers supply a plain message to vary, the round trip itself and lookups by media
 * type.
 */
#include <gtest/gtest.h>

#include "mail/mime/message_builder.h"
#include "mail/mime/mime_message.h"
#include "mailbox/session/mail_session_service.h"

using namespace brindle;
using mail::mime::MessageBuilder;
using mail::mime::MimeMessage;
using mail::mime::MimePart;
using mail::mime::OutgoingMessage;

namespace {

const QString kPng = QStringLiteral("iVBORw0KGgo="); // the PNG signature

// Flattens the part tree into the order of parts(), in which a container comes before what it
// holds. Comparing this list therefore checks nesting order as well as presence.
QStringList mediaTypes(const MimeMessage& message) {
    QStringList types;
    for (const MimePart& part : message.parts())
        types.append(QString::fromLatin1(part.mediaType));
    return types;
}

// Returns the first part of that type, or null if there is none. The pointer refers into the
// message's own parts, so the message must outlive it; callers keep the parsed message in a local
// variable for that reason.
const MimePart* partOf(const MimeMessage& message, const QByteArray& mediaType) {
    for (const MimePart& part : message.parts()) {
        if (part.mediaType == mediaType)
            return &part;
    }
    return nullptr;
}

// One render yields two byte forms, and the flag picks which one is parsed back. The stored form
// is the default; the test of a send asks for the transmitted one.
MimeMessage rendered(const OutgoingMessage& message, bool stored = true) {
    const MessageBuilder::Rendered bytes = MessageBuilder::render(message);
    return MimeMessage::parse(stored ? bytes.stored : bytes.transmitted);
}

const QString kFrom = QStringLiteral("me@brindle.test");

// The To list is passed apart from the compose data because the header follows this argument, not
// data.to. The sender name is left empty.
OutgoingMessage built(const ComposeData& data, const QStringList& to) {
    return buildOutgoingMail(data, to, kFrom, QString());
}

ComposeData plainData() {
    ComposeData data;
    data.to = {QStringLiteral("a@brindle.test")};
    data.subject = QStringLiteral("Hi");
    data.plainText = QStringLiteral("Hello");
    data.html = QStringLiteral("<p>Hello</p>");
    return data;
}

} // namespace

TEST(InlineImageExtraction, RewritesDecodableImagesAndLeavesTheRest) {
    // A single arg() call fills each %1 with the same data. Only the first and third images can be
    // rewritten: odd spacing, capitals and single quotes around the source are accepted, and so is
    // the SVG type.
    const QString html = QStringLiteral("<img SRC = 'data:image/jpeg;base64,%1'>"
                                        "<img src=\"data:image/png;base64,@@@\">"
                                        "<img src=\"data:image/svg+xml;base64,%1\">"
                                        "<img src=\"data:image/png;base64,%1'>"
                                        "<img src='data:image/png\r\nX-Evil: 1;base64,%1'>")
                             .arg(kPng);
    const InlineImageExtraction extraction = MailSessionService::extractInlineImages(html);
    ASSERT_EQ(extraction.parts.size(), 2);
    const InlineImagePart& jpeg = extraction.parts[0];
    const InlineImagePart& svg = extraction.parts[1];
    // File names count from 1 and Content-ID suffixes from 0. Images that are skipped use up no
    // number, so the SVG, third in the HTML, is inline-2 with suffix -1. JPEG gets the short
    // extension jpg, while the SVG subtype is used as it is.
    EXPECT_EQ(jpeg.fileName, QStringLiteral("inline-1.jpg"));
    EXPECT_EQ(jpeg.mimeType, QStringLiteral("image/jpeg"));
    // The part holds the decoded bytes, and its type is what the data URL declares. The bytes here
    // are a PNG signature, yet the part stays image/jpeg.
    EXPECT_EQ(jpeg.content, QByteArray::fromBase64(kPng.toLatin1()));
    EXPECT_TRUE(jpeg.contentId.startsWith(QStringLiteral("brindle-")));
    EXPECT_TRUE(jpeg.contentId.endsWith(QStringLiteral("-0")));
    EXPECT_EQ(svg.fileName, QStringLiteral("inline-2.svg+xml"));
    EXPECT_TRUE(svg.contentId.endsWith(QStringLiteral("-1")));
    EXPECT_NE(jpeg.contentId, svg.contentId);

    // The broken one, the mixed quotes and the type with a line break stay as written.
    const QString expected = QStringLiteral("<img src='cid:%1'>"
                                            "<img src=\"data:image/png;base64,@@@\">"
                                            "<img src=\"cid:%2\">"
                                            "<img src=\"data:image/png;base64,%3'>"
                                            "<img src='data:image/png\r\nX-Evil: 1;base64,%3'>")
                                 .arg(jpeg.contentId, svg.contentId, kPng);
    EXPECT_EQ(extraction.html, expected);
}

// The three nested containers are written even when there is neither an image nor an attachment,
// so readers of these messages can count on one layout. The subject is cleared to show that an
// empty one comes back empty, not as placeholder text.
TEST(OutgoingMessage, EveryMessageHasTheSameTree) {
    ComposeData data = plainData();
    data.cc = {QStringLiteral("c@brindle.test")};
    data.bcc = {QStringLiteral("b@brindle.test")};
    data.subject.clear();
    const MimeMessage message = rendered(built(data, data.to));
    EXPECT_EQ(mediaTypes(message),
              (QStringList{"multipart/mixed", "multipart/related", "multipart/alternative",
                           "text/plain", "text/html"}));
    // value(0) gives a default entry when the list is empty, so a missing header shows up as a
    // failed comparison and not as an access out of range.
    EXPECT_EQ(message.cc().value(0).address, QStringLiteral("c@brindle.test"));
    EXPECT_EQ(message.bcc().value(0).address, QStringLiteral("b@brindle.test"));
    EXPECT_TRUE(message.from().value(0).name.isEmpty());
    EXPECT_TRUE(message.subject().isEmpty());
    EXPECT_EQ(partOf(message, "text/plain")->charset(), QByteArray("utf-8"));
    EXPECT_EQ(partOf(message, "text/html")->charset(), QByteArray("utf-8"));
    EXPECT_EQ(partOf(message, "text/plain")->transferEncoding, QByteArray("7bit"));
}

// The image belongs beside the alternative part inside multipart/related, where the HTML can refer
// to it. The attachment comes last, in the outer multipart/mixed.
TEST(OutgoingMessage, ImagesAndAttachmentsGoWhereTheLayoutPutsThem) {
    ComposeData data = plainData();
    data.html = QStringLiteral("<p><img src=\"data:image/png;base64,%1\"></p>").arg(kPng);
    data.attachments = {{QStringLiteral("report.PDF"), QByteArray("%PDF-1.4 xyz"),
                         QStringLiteral("application/pdf")}};
    const MimeMessage message = rendered(built(data, data.to));
    EXPECT_EQ(mediaTypes(message),
              (QStringList{"multipart/mixed", "multipart/related", "multipart/alternative",
                           "text/plain", "text/html", "image/png", "application/pdf"}));
    const MimePart* image = partOf(message, "image/png");
    const MimePart* pdf = partOf(message, "application/pdf");
    EXPECT_EQ(image->contentDisposition.value, QByteArray("inline"));
    EXPECT_EQ(image->fileName(), QStringLiteral("inline-1.png"));
    EXPECT_EQ(image->transferEncoding, QByteArray("base64"));
    EXPECT_TRUE(image->contentId().startsWith(QStringLiteral("brindle-")));
    // The parsed Content-ID comes without angle brackets, so it can be appended to "cid:" as it
    // is. If the two ever differed, the image would not show.
    EXPECT_TRUE(message.htmlText()->contains(QStringLiteral("cid:") + image->contentId()));
    EXPECT_EQ(pdf->contentDisposition.value, QByteArray("attachment"));
    // The size parameter counts the bytes before base64: "%PDF-1.4 xyz" has 12.
    EXPECT_EQ(pdf->contentDisposition.parameter("size"), QStringLiteral("12"));
    EXPECT_EQ(pdf->contentDisposition.parameter("filename"), QStringLiteral("report.PDF"));
    // The file name is written both as filename in the disposition and as name in the content
    // type, with its capitals kept.
    EXPECT_EQ(pdf->contentType.parameter("name"), QStringLiteral("report.PDF"));
    EXPECT_EQ(pdf->content, QByteArray("%PDF-1.4 xyz"));
}

// The plain text is pure ASCII and only the HTML needs encoding. With Together both parts turn
// quoted-printable; with PerPart the plain text stays 7bit.
TEST(OutgoingMessage, SendsWriteBothTextPartsQuotedPrintableWhenEitherNeedsIt) {
    ComposeData data = plainData();
    data.subject = QStringLiteral("안녕하세요 회의 자료");
    data.html = QStringLiteral("<p>안녕</p>");
    OutgoingMessage message = built(data, data.to);
    message.textEncoding = OutgoingMessage::TextEncoding::Together;
    // False selects the transmitted bytes, so the subject and HTML compared below have survived
    // the encoding used for sending.
    const MimeMessage sent = rendered(message, false);
    EXPECT_EQ(partOf(sent, "text/plain")->transferEncoding, QByteArray("quoted-printable"));
    EXPECT_EQ(partOf(sent, "text/html")->transferEncoding, QByteArray("quoted-printable"));
    EXPECT_EQ(sent.subject(), data.subject);
    EXPECT_EQ(*sent.htmlText(), data.html);

    // A draft chooses per part.
    message.textEncoding = OutgoingMessage::TextEncoding::PerPart;
    const MimeMessage draft = rendered(message);
    EXPECT_EQ(partOf(draft, "text/plain")->transferEncoding, QByteArray("7bit"));
    EXPECT_EQ(partOf(draft, "text/html")->transferEncoding, QByteArray("quoted-printable"));
}

// A name of blanks counts as no name. The comma in "Kim, Min" separates addresses unless the name
// is quoted, so the size check guards against one sender being read back as two.
TEST(OutgoingMessage, FromTakesTheSenderNameOnlyWhenItHasText) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {{"   ", ""}, {"홍길동", "홍길동"}, {"Kim, Min", "Kim, Min"}};
    for (const auto& c : cases) {
        const MimeMessage message = rendered(
            buildOutgoingMail(plainData(), plainData().to, kFrom, QString::fromUtf8(c.name)));
        ASSERT_EQ(message.from().size(), 1) << c.name;
        EXPECT_EQ(message.from().front().name, QString::fromUtf8(c.expected)) << c.name;
    }
}

// The compose data names two recipients, but only the one passed in may appear in To. References
// is the source's own chain with the source's id added at the end, and In-Reply-To is that id
// alone.
TEST(OutgoingMessage, ToHeaderTakesTheGivenListAndAReplyThreads) {
    ComposeData data = plainData();
    data.to = {QStringLiteral("a@brindle.test"), QStringLiteral("b@brindle.test")};
    data.sourceMessageId = QStringLiteral("<src@brindle.test>");
    data.sourceReferences = {QStringLiteral("<root@brindle.test> <mid@brindle.test>")};
    const QStringList one = {QStringLiteral("b@brindle.test")};
    const MimeMessage message = rendered(built(data, one));
    ASSERT_EQ(message.to().size(), 1);
    EXPECT_EQ(message.to().front().address, QStringLiteral("b@brindle.test"));
    EXPECT_EQ(message.rawHeader("In-Reply-To"), QByteArray("<src@brindle.test>"));
    EXPECT_EQ(message.rawHeader("References"),
              QByteArray("<root@brindle.test> <mid@brindle.test> <src@brindle.test>"));

    // A message with no source id must not claim to be a reply.
    const MimeMessage fresh = rendered(built(plainData(), one));
    EXPECT_TRUE(fresh.rawHeader("In-Reply-To").isEmpty());
}
