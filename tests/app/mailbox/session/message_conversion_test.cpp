#include <gtest/gtest.h>

#include "mailbox/session/korean_encoded_words.h"
#include "mailbox/session/mail_message_conversion.h"
#include "message_view/mail_html_sanitizer.h"
#include "support/mail_fixtures.h"

using namespace brindle;
using namespace brindle::test;

namespace {

MailMessageHandle parsed(const QByteArray& source) {
    MailMessageHandle handle;
    handle.parsed =
        std::make_shared<const mail::mime::MimeMessage>(mail::mime::MimeMessage::parse(source));
    return handle;
}

MailMessageHandle parsedFixture(const QString& name) {
    return parsed(mailFixture(name));
}

MailListItem openFixture(const QString& name) {
    return toMailListItem(parsedFixture(name), true);
}

MailMessageHandle withSubject(const QByteArray& subject) {
    return parsed("Subject: " + subject + "\r\n\r\nbody\r\n");
}

} // namespace

TEST(MessageConversion, ReadsAPlainMessage) {
    const MailListItem item = openFixture("plain.eml");
    EXPECT_EQ(item.senderName, QStringLiteral("김민지"));
    EXPECT_EQ(item.senderAddress, QStringLiteral("minji.kim@brindle.test"));
    EXPECT_EQ(item.subject, QStringLiteral("Weekly   report"));
    EXPECT_EQ(item.to, (QStringList{"team@brindle.test", "lee@brindle.test"}));
    EXPECT_EQ(item.recipients,
              (QStringList{"team@brindle.test", "lee@brindle.test", "boss@brindle.test"}));
    EXPECT_EQ(item.preview, QStringLiteral("Hello team, the weekly report is attached below."));
    EXPECT_FALSE(item.html);
    EXPECT_TRUE(item.bodyLoaded);
    EXPECT_TRUE(item.rawSource && item.rawSource->contains(QStringLiteral("Message-ID")));
    // Without a UID or sequence number the library's message id names it.
    EXPECT_EQ(item.id, QStringLiteral("<plain-1@brindle.test>"));
    EXPECT_EQ(item.date.toUTC(), QDateTime(QDate(2024, 3, 4), QTime(1, 15), Qt::UTC));

    const MailListItem listed = toMailListItem(parsedFixture("plain.eml"));
    EXPECT_FALSE(listed.bodyLoaded);
    EXPECT_FALSE(listed.plainText);
    EXPECT_TRUE(listed.preview.isEmpty());
}

TEST(MessageConversion, FallsBackForMissingSenderSubjectAndDate) {
    MailMessageHandle handle = parsed("To: a@b.test\r\n\r\nx\r\n");
    handle.uid = 42;
    const MailListItem item = toMailListItem(handle);
    EXPECT_EQ(item.id, QStringLiteral("42"));
    EXPECT_EQ(item.senderName, QStringLiteral("(보낸 사람 없음)"));
    EXPECT_TRUE(item.senderAddress.isEmpty());
    EXPECT_EQ(item.subject, QStringLiteral("(제목 없음)"));
    EXPECT_EQ(item.date, QDateTime(QDate(1970, 1, 1), QTime(0, 0)).addMSecs(42));
}

TEST(MessageConversion, DecodesCp949AndGbkThatTheirLabelsUnderstate) {
    const MailListItem korean = openFixture("cp949.eml");
    EXPECT_EQ(korean.subject, QStringLiteral("똠방각하 회의록"));
    EXPECT_EQ(korean.senderName, QStringLiteral("똠방"));
    EXPECT_TRUE(korean.plainText && korean.plainText->contains(QStringLiteral("똠방각하께서")));

    const MailListItem chinese = openFixture("gbk.eml");
    EXPECT_EQ(chinese.subject, QStringLiteral("朱镕基 会议"));
    EXPECT_TRUE(chinese.plainText && chinese.plainText->contains(QStringLiteral("朱镕基出席")));
}

TEST(MessageConversion, ListsAttachmentsUnderSafeNames) {
    const MailListItem item = openFixture("attachments-korean.eml");
    EXPECT_EQ(item.subject, QStringLiteral("첨부 파일 보냅니다"));
    ASSERT_EQ(item.attachments.size(), 3);
    EXPECT_EQ(item.attachments[0].fileName, QStringLiteral("보고서.pdf"));
    EXPECT_EQ(item.attachments[0].mediaType, QStringLiteral("application/pdf"));
    EXPECT_EQ(item.attachments[0].content, QByteArray("%PDF-1.4 report"));
    EXPECT_EQ(item.attachments[0].sizeBytes, 15);
    EXPECT_EQ(item.attachments[1].fileName, QStringLiteral("견적서.xlsx"));
    // A name that climbs out of the download folder keeps only its last part.
    EXPECT_EQ(item.attachments[2].fileName, QStringLiteral("secret.txt"));
    EXPECT_TRUE(item.hasAttachments);
}

TEST(MessageConversion, InlinesTheMessagesImagesAsDataUrls) {
    const MailListItem item = openFixture("related-cid.eml");
    ASSERT_TRUE(item.html);
    const QString& html = *item.html;
    EXPECT_FALSE(html.contains(QLatin1String("cid:logo"), Qt::CaseInsensitive))
        << html.toStdString();
    EXPECT_EQ(html.count(QLatin1String("src=\"data:image/png;base64,iVBORw0KGgo")), 3)
        << html.toStdString();
    // A link is no image: its Content-ID reference is not made a data URL.
    EXPECT_TRUE(html.contains(QLatin1String("href=\"#\""))) << html.toStdString();
    // Inline parts are no attachments, so nothing is listed.
    EXPECT_TRUE(item.attachments.isEmpty());
    EXPECT_EQ(item.preview, QStringLiteral("New logo: link"));
}

TEST(MessageConversion, PreparesHtmlBodies) {
    const MailListItem item = openFixture("html.eml");
    ASSERT_TRUE(item.html);
    const QString& html = *item.html;
    EXPECT_EQ(item.plainText, QStringLiteral("Spring sale: shop now."));
    EXPECT_EQ(item.preview, QStringLiteral("Spring sale: shop now."));
    for (const char* gone : {"onclick", "onload", "javascript:", "<script", "alert(1)", "<title",
                             "refresh", "<form", "<input", "spacer-11"})
        EXPECT_FALSE(html.contains(QLatin1String(gone), Qt::CaseInsensitive)) << gone;
    for (const char* kept :
         {"<p>Spring <b>sale</b></p>", "<a href=\"#\">open</a>",
          "<a href=\"https://shop.example/offer\">shop</a>", "<div style=\"height:64px\"></div>",
          "src=\"https://cdn.example/banner.png\"", "<div><p>inside form</p></div>",
          "p { color: #333 }"})
        EXPECT_TRUE(html.contains(QLatin1String(kept))) << kept << "\n" << html.toStdString();
    EXPECT_TRUE(html.contains(mailWebOrigin() + QStringLiteral("/static/logo.png")))
        << html.toStdString();
}

TEST(MessageConversion, DecodesKoreanEncodedWords) {
    // "회의" and "안건" in CP949, each its own base64 word.
    const QByteArray meeting = "=?ks_c_5601-1987?B?yLjAxw==?=";
    const QByteArray agenda = "=?ks_c_5601-1987?B?vsiwxw==?=";
    const struct {
        QByteArray subject;
        QString expected;
    } cases[] = {
        {meeting + " " + agenda, QStringLiteral("회의안건")},
        {"=?UTF-8?B?7KO86rCE?= " + meeting, QStringLiteral("주간회의")},
        {"Re: " + meeting + " (2)", QStringLiteral("Re: 회의 (2)")},
        {"=?euc-kr?Q?=C8=B8=C0=C7?=", QStringLiteral("회의")},
        // "똠" split across two words: decoded together.
        {"=?cp949?B?jA==?= =?cp949?B?Yw==?=", QStringLiteral("똠")},
        {"plain subject", QStringLiteral("plain subject")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeMailSubject(withSubject(c.subject)), c.expected) << c.subject.toStdString();

    EXPECT_FALSE(decodeKoreanEncodedWords(QStringLiteral("=?UTF-8?B?7KO86rCE?=")));
    EXPECT_FALSE(decodeKoreanEncodedWords(QString()));
    // A word that does not decode stays as written.
    EXPECT_EQ(decodeKoreanEncodedWords(QStringLiteral("=?cp949?B?gA==?= x")),
              QStringLiteral("=?cp949?B?gA==?= x"));
}

TEST(MessageConversion, BuildsPreviewsOfAtMost130Characters) {
    const QString exact(130, u'가');
    EXPECT_EQ(buildPreviewText(exact), exact);
    EXPECT_EQ(buildPreviewText(exact + u'나'), exact + QStringLiteral("…"));
    EXPECT_EQ(buildPreviewText(QStringLiteral("<p>Hello</p>\n\t <b>world</b> ")),
              QStringLiteral("Hello world"));
    // A character outside the basic plane is not cut in half.
    const QString emoji = QString(129, u'a') + QStringLiteral("😀😀");
    EXPECT_EQ(buildPreviewText(emoji), QString(129, u'a') + QStringLiteral("…"));
}

TEST(MessageConversion, OrdersNewestFirstThenByNumericId) {
    MailListItem nine;
    nine.id = QStringLiteral("9");
    nine.date = QDateTime(QDate(2024, 1, 1), QTime(9, 0));
    MailListItem twenty = nine;
    twenty.id = QStringLiteral("20");
    MailListItem later = nine;
    later.id = QStringLiteral("1");
    later.date = later.date.addSecs(60);
    QList<MailListItem> items = {nine, twenty, later};
    std::sort(items.begin(), items.end(), compareMailListItemsNewestFirst);
    EXPECT_EQ(items[0].id, QStringLiteral("1"));
    EXPECT_EQ(items[1].id, QStringLiteral("20"));
    EXPECT_EQ(items[2].id, QStringLiteral("9"));
}
