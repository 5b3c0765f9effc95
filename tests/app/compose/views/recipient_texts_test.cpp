/*
 * Checks the plain functions behind the recipient field and the attachment strip with tables of
 * input and expected output, without opening a window. Splitting, validity, MIME type, chip label,
 * gathering of suggestions and filtering of offers are tested apart, so a failure points at one
 * rule. Splitting does not judge validity, and the offers work on an address list of the kind that
 * the gathering step returns.
 */
#include <gtest/gtest.h>

#include "base/byte_size.h"
#include "base/email_address.h"
#include "compose/views/compose_attachment_list.h"
#include "compose/views/compose_mime_type.h"
#include "compose/views/recipient_suggestions.h"
#include "mailbox/model/mail_list_item.h"

using namespace brindle;

TEST(RecipientTexts, SplittingCutsAtSeparatorRunsAndKeepsTheFirstOfEachAddress) {
    const struct {
        QString text;
        QStringList pieces;
    } cases[] = {
        {"a@x.com;b@y.com", {"a@x.com", "b@y.com"}},
        {" A@X.COM, B@Y.COM ", {"a@x.com", "b@y.com"}},
        {"a@x.com,,;\t\n b@y.com", {"a@x.com", "b@y.com"}},
        {"b@y.com a@x.com B@Y.com", {"b@y.com", "a@x.com"}},
        {"not-an-address", {"not-an-address"}},
        {" ,; \n", {}},
        {"", {}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(splitRecipientAddresses(row.text), row.pieces) << row.text.toStdString();
}

TEST(RecipientTexts, AnAddressNeedsOneAtSignNoBlankAndADotAfterTheAtSign) {
    // The dot after the at sign needs text on both sides, so kim@.com and kim@example. both fail.
    // Letters outside ASCII are accepted in the name and in the domain.
    const struct {
        QString text;
        bool valid;
    } cases[] = {
        {"kim@example.com", true},
        {"kim@mail.example.co.kr", true},
        {"김@예시.한국", true},
        {"kim@example", false},
        {"kim@.com", false},
        {"kim@example.", false},
        {"@example.com", false},
        {"kim@@example.com", false},
        {"kim @example.com", false},
        {"kim", false},
        {"", false},
        {"a@b@c.com", false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(isValidEmailAddress(row.text), row.valid) << row.text.toStdString();
}

TEST(RecipientTexts, MimeTypeFollowsTheLowerCasedTextAfterTheLastDot) {
    // A name without a dot is taken whole as the ending, so "pdf" gives application/pdf.
    // "trailing." has nothing after its dot and falls back to application/octet-stream, as does
    // archive.tar.gz, where only "gz" counts.
    const struct {
        QString name;
        QString type;
    } cases[] = {
        {"photo.JPG", "image/jpeg"},
        {"scan.jpeg", "image/jpeg"},
        {"archive.tar.gz", "application/octet-stream"},
        {"pdf", "application/pdf"},
        {"report.final.docx",
         "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"sheet.XLSX", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"notes.txt", "text/plain"},
        {"trailing.", "application/octet-stream"},
        {"", "application/octet-stream"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(composeMimeTypeForName(row.name), row.type) << row.name.toStdString();
}

TEST(RecipientTexts, AttachmentChipReadsNameAndSize) {
    // Bytes are shown up to 1023, then whole KB, then MB with one decimal from 1024 * 1024 on. One
    // byte below that limit is 1023.999 KB, which rounds to 1024KB and does not turn into 1.0MB.
    const struct {
        qsizetype bytes;
        QString label;
    } cases[] = {
        {500, "보고서.pdf · 500B"},
        {1023, "보고서.pdf · 1023B"},
        {2048, "보고서.pdf · 2KB"},
        {1024 * 1024 - 1, "보고서.pdf · 1024KB"},
        {1024 * 1024 * 3 / 2, "보고서.pdf · 1.5MB"},
        {10 * 1024 * 1024, "보고서.pdf · 10.0MB"},
    };
    for (const auto& row : cases) {
        // The size on the label comes from the content, as no separate size is given, so each row
        // allocates an array of its full length.
        const ComposeAttachment attachment{"보고서.pdf", QByteArray(row.bytes, 'x'),
                                           "application/pdf"};
        EXPECT_EQ(ComposeAttachmentList::chipLabel(attachment), row.label) << row.bytes;
    }
}

TEST(RecipientTexts, SuggestionsGatherTheLoadedMessagesAddressesButTheAccountsOwn) {
    MailListItem first;
    first.senderAddress = "Lee@Example.com";
    first.to = {" me@brindle.test ", "park@example.com"};
    first.cc = {"CHOI@example.com", ""};
    MailListItem second;
    second.senderAddress = "me@brindle.test";
    second.to = {"lee@example.com"};
    second.bcc = {"  han@example.com"};
    // A message without addresses must add no empty entry to the list.
    MailListItem blank;

    // Sender, to, cc and bcc all contribute; addresses are trimmed, lower-cased, listed once and
    // sorted. The account's own address is left out although it is passed in another case and
    // appears with blanks around it.
    EXPECT_EQ(recipientSuggestions({first, second, blank}, "Me@Brindle.test"),
              (QStringList{"choi@example.com", "han@example.com", "lee@example.com",
                           "park@example.com"}));
    EXPECT_TRUE(recipientSuggestions({}, "me@brindle.test").isEmpty());
}

TEST(RecipientTexts, OffersAreTheSuggestionsContainingTheQueryLessTheChosen) {
    const QStringList known{"choi@example.com", "han@example.com", "lee@sample.org"};
    EXPECT_EQ(recipientSuggestionOffers("e", known, {"han@example.com"}),
              (QStringList{"choi@example.com", "lee@sample.org"}));
    // The query is trimmed and compared without regard to case.
    EXPECT_EQ(recipientSuggestionOffers("  SAMPLE ", known, {}), (QStringList{"lee@sample.org"}));
    EXPECT_EQ(recipientSuggestionOffers("xyz", known, {}), QStringList());
    // A blank query offers nothing, although after trimming an empty text would be contained in
    // every address.
    EXPECT_EQ(recipientSuggestionOffers("   ", known, {}), QStringList());
}
