/*
 * Checks the functions that work out what a compose form starts with: the signature block, the
 * subject, the quote, the recipients and the attachments carried over. Each test builds its
 * messages by hand and compares plain return values, so no window, account or server takes part.
 * sourceMessage() and requestFor() supply the common input, and the tests change single fields to
 * reach the edge cases.
 */
#include <gtest/gtest.h>

#include "account/mail_signature_info.h"
#include "compose/views/compose_initial_content.h"

using namespace brindle;

namespace {

// The address has capitals and a trailing space. The quote test expects both to be kept as they
// are, while the recipient tests set a sender address of their own.
MailListItem sourceMessage(const QString& subject) {
    MailListItem item;
    item.id = QStringLiteral("7");
    item.senderName = QStringLiteral("김하나");
    item.senderAddress = QStringLiteral("Hana@Example.com ");
    item.subject = subject;
    item.plainText = QStringLiteral("  본문입니다.\n  ");
    return item;
}

// The draft stays empty on purpose of the callers: once a request has a draft, its addresses win
// over the source, as the last recipient case shows.
ComposeRequest requestFor(ComposeMode mode, const MailListItem& source) {
    return {.source = source, .draft = std::nullopt, .mode = mode};
}

} // namespace

TEST(SignatureBlock, ComposesTheHtmlAndTheImageAsTheySay) {
    MailSignatureInfo htmlOnly;
    htmlOnly.enabled = true;
    htmlOnly.html = QStringLiteral("<p>김하나 드림</p>");
    EXPECT_EQ(htmlOnly.toHtmlBlock(),
              QStringLiteral("<div data-brindle-signature=\"true\" style=\"margin-top:18px\">"
                             "<p>김하나 드림</p></div>"));

    MailSignatureInfo imageOnly;
    imageOnly.enabled = true;
    // The URL holds characters that mean something in HTML. They must come out as entities (/ as
    // &#47;, & as &amp;, the quote as &quot;), or the inner quote would end the src attribute
    // early.
    imageOnly.imageUrl = QStringLiteral("https://img.test/a.png?x=1&y=\"2\"");
    imageOnly.imageWidth = 300;
    EXPECT_EQ(imageOnly.toHtmlBlock(),
              QStringLiteral("<div data-brindle-signature=\"true\" style=\"margin-top:18px\">"
                             "<div style=\"margin-top:0\"><img src=\"https:&#47;&#47;img.test&#47;"
                             "a.png?x=1&amp;y=&quot;2&quot;\" alt=\"메일 서명\" width=\"300\" "
                             "style=\"display:block;width:300px;max-width:100%;height:auto;"
                             "border:0\" /></div></div>"));

    // With both parts the HTML comes first and the image's top margin grows from 0 to 12px to part
    // them.
    MailSignatureInfo both = imageOnly;
    both.html = QStringLiteral("<b>x</b>");
    EXPECT_TRUE(
        both.toHtmlBlock().contains(QStringLiteral("<b>x</b><div style=\"margin-top:12px\">")));

    // The switch wins over the content: a disabled signature gives an empty string, not an empty
    // div.
    MailSignatureInfo disabled = both;
    disabled.enabled = false;
    EXPECT_EQ(disabled.toHtmlBlock(), QString());
    // Plain text alone makes no block, even when the signature is enabled.
    MailSignatureInfo neither;
    neither.enabled = true;
    neither.text = QStringLiteral("text only");
    EXPECT_EQ(neither.toHtmlBlock(), QString());
}

TEST(ComposeSubject, TakesItsPrefixOnceWithTheCaseAsWritten) {
    // The prefix test is case-sensitive and looks for the mode's own prefix. "Re: 회의" stays as it
    // is in a reply, "RE: 회의" becomes "Re: RE: 회의", and a forward puts "Fwd: " before an existing
    // "Re: ".
    const struct {
        ComposeMode mode;
        QString source;
        QString expected;
    } cases[] = {
        {ComposeMode::reply, QStringLiteral("Re: 회의"), QStringLiteral("Re: 회의")},
        {ComposeMode::reply, QStringLiteral("RE: 회의"), QStringLiteral("Re: RE: 회의")},
        {ComposeMode::replyAll, QStringLiteral("회의"), QStringLiteral("Re: 회의")},
        {ComposeMode::forward, QStringLiteral("Re: 회의"), QStringLiteral("Fwd: Re: 회의")},
        {ComposeMode::forward, QStringLiteral("Fwd: 회의"), QStringLiteral("Fwd: 회의")},
        {ComposeMode::reply, QStringLiteral("(제목 없음)"), QStringLiteral("Re: (제목 없음)")},
    };
    for (const auto& [mode, source, expected] : cases) {
        SCOPED_TRACE(source.toStdString());
        EXPECT_EQ(composeSubjectFor(mode, sourceMessage(source)), expected);
    }
    // The placeholder for a missing subject is kept in a reply, but an edited draft starts with an
    // empty field instead.
    MailListItem draft = sourceMessage(QStringLiteral("(제목 없음)"));
    EXPECT_EQ(draftSubjectOf(draft), QString());
}

TEST(ComposeQuote, NamesTheSourceAndShowsItsMarkupAsCharacters) {
    MailListItem source = sourceMessage(QString());
    source.subject = QStringLiteral("(제목 없음)");
    source.plainText = QStringLiteral(" <b>굵게</b> & 'x'\n");
    // The quote is still plain text here: the body is trimmed and its markup stands as typed.
    // Escaping is left to composeQuoteHtml().
    const QString quote = composeQuoteFor(ComposeMode::reply, source);
    EXPECT_EQ(quote, QStringLiteral("\n\n---------- 원본 메시지 ----------\n보낸 사람: 김하나 "
                                    "<Hana@Example.com >\n제목: (제목 없음)\n\n<b>굵게</b> & 'x'"));
    EXPECT_TRUE(composeQuoteFor(ComposeMode::forward, source)
                    .startsWith(QStringLiteral("\n\n---------- 전달된 메시지 ----------\n")));
    // The two leading line breaks turn into <br><br>, and the source's tags become entities, so
    // they show as characters and format nothing.
    const QString html = composeQuoteHtml(quote);
    EXPECT_TRUE(
        html.startsWith(QStringLiteral("<div style=\"margin-top:18px;color:#66758d\"><br><br>")));
    EXPECT_TRUE(
        html.contains(QStringLiteral("&lt;b&gt;굵게&lt;&#47;b&gt; &amp; &#39;x&#39;</div>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));

    // Without text, the preview stands in; without either there is no quote at all.
    source.plainText = QStringLiteral("   ");
    source.preview = QStringLiteral(" 미리보기 ");
    EXPECT_TRUE(
        composeQuoteFor(ComposeMode::reply, source).endsWith(QStringLiteral("\n\n미리보기")));
    // A preview of white space counts as none, so even the heading lines are left out.
    source.preview = QStringLiteral("\n");
    EXPECT_EQ(composeQuoteFor(ComposeMode::reply, source), QString());
}

TEST(InitialRecipients, AnswersTheSenderOrTheDraftsAddresses) {
    // Written in another case than in the message below, so one's own address has to be matched
    // without regard to case.
    const QString own = QStringLiteral("Me@Brindle.test");
    MailListItem mine = sourceMessage(QStringLiteral("회의"));
    mine.senderAddress = QStringLiteral("me@brindle.test");
    mine.to = {QStringLiteral("A@x.com"), QStringLiteral("me@brindle.test")};
    mine.cc = {QStringLiteral("b@y.com")};
    mine.bcc = {QStringLiteral("a@x.com"), QStringLiteral("broken")};
    mine.recipients = mine.to + mine.cc + mine.bcc;
    // Reply-all to one's own mail keeps oneself as the sender, drops oneself among the
    // recipients, and puts everyone else into To once.
    EXPECT_EQ(initialComposeRecipients(requestFor(ComposeMode::replyAll, mine), own),
              (QStringList{"me@brindle.test", "a@x.com", "b@y.com"}));
    EXPECT_EQ(initialComposeRecipients(requestFor(ComposeMode::reply, mine), own),
              (QStringList{"me@brindle.test"}));
    EXPECT_EQ(initialComposeRecipients(requestFor(ComposeMode::forward, mine), own), QStringList());

    // Without a sender address a reply starts with no recipients and does not fall back on the
    // others.
    MailListItem anonymous = mine;
    anonymous.senderAddress = QString();
    EXPECT_EQ(initialComposeRecipients(requestFor(ComposeMode::reply, anonymous), own),
              QStringList());

    MailListItem draft;
    draft.cc = {QStringLiteral("c@z.com")};
    draft.recipients = draft.cc;
    // Source and mode are those of a reply, yet the address comes from the draft.
    ComposeRequest editing{.source = mine, .draft = draft, .mode = ComposeMode::reply};
    EXPECT_EQ(initialComposeRecipients(editing, own), (QStringList{"c@z.com"}));
}

TEST(ComposeAttachments, CarriesOverOnlyLoadedContent) {
    MailListItem item;
    // big.zip has a size but no content loaded, and empty.txt is loaded but has no bytes. Both are
    // left out, so only a.pdf is carried over.
    item.attachments = {
        {QStringLiteral("a.pdf"), QStringLiteral("application/pdf"), 3, QByteArray("abc"), {}},
        {QStringLiteral("big.zip"), QStringLiteral("application/zip"), 99, std::nullopt, "2"},
        {QStringLiteral("empty.txt"), QStringLiteral("text/plain"), 0, QByteArray(), {}},
    };
    const QList<ComposeAttachment> carried = loadedAttachmentsOf(item);
    ASSERT_EQ(carried.size(), 1);
    EXPECT_EQ(carried[0].fileName, QStringLiteral("a.pdf"));
    EXPECT_EQ(carried[0].mimeType, QStringLiteral("application/pdf"));
    EXPECT_EQ(carried[0].content, QByteArray("abc"));
}
