/*
 * Checks how raw mail bytes become text, from a charset label up to whole address lists. The steps
 * build on one another: a label picks a decoder, the decoder turns bytes into text, and encoded
 * words, file names and display names all need both, so a wrong mapping for one Korean label shows
 * up in several tests. The last test covers base64 and quoted-printable, which work on bytes and
 * know nothing of charsets. Most tests walk a table of raw input and expected result and print the
 * raw input on a mismatch, so the failing row can be found.
 */
#include <gtest/gtest.h>

#include "mail/mime/charset_decoder.h"
#include "mail/mime/charset_table.h"
#include "mail/mime/encoded_words.h"
#include "mail/mime/header_value.h"
#include "mail/mime/mail_address.h"
#include "mail/mime/transfer_decoding.h"

using namespace mail::mime;

namespace {

// "똠방각하" in CP949: the first syllable is not in EUC-KR's repertoire.
const QByteArray kCp949Text("\x8c\x63\xb9\xe6\xb0\xa2\xc7\xcf");

} // namespace

TEST(CharsetTable, MapsKoreanAndChineseLabelsToTheirWiderSets) {
    // Labels come from mail headers as senders wrote them, so case, surrounding blanks, quotes and
    // a language suffix such as "*ko" must not change the result. CP949 contains all of EUC-KR, so
    // using the wider set loses nothing.
    for (const char* label : {"ks_c_5601-1987", "KS_C_5601-1987", "euc-kr", "windows-949", "cp949",
                              "ms949", "ks-c-5601-1989", " \"EUC-KR\" ", "euc-kr*ko"})
        EXPECT_EQ(CharsetTable::decoderName(label), "CP949") << label;
    // GB18030 extends GBK, which extends GB2312, so one decoder reads text under any of these
    // labels.
    for (const char* label : {"gb2312", "GBK", "x-gbk", "gb18030"})
        EXPECT_EQ(CharsetTable::decoderName(label), "GB18030") << label;
    EXPECT_EQ(CharsetTable::decoderName("iso-8859-2"), "ISO-8859-2");
    EXPECT_EQ(CharsetTable::decoderName(""), "UTF-8");
}

TEST(CharsetDecoder, DecodesVendorExtensionsAndMarksBadBytes) {
    for (const char* label : {"ks_c_5601-1987", "euc-kr", "windows-949"})
        EXPECT_EQ(CharsetDecoder::decode(kCp949Text, label), QStringLiteral("똠방각하")) << label;
    // "镕" is in GBK, not in GB2312, yet mail labels such text gb2312.
    EXPECT_EQ(CharsetDecoder::decode("\xe9\x46", "gb2312"), QStringLiteral("镕"));
    EXPECT_EQ(CharsetDecoder::decode("caf\xe9", "iso-8859-1"), QStringLiteral("café"));
    // ASCII labels: UTF-8 bytes as UTF-8, other 8-bit bytes as Windows-1252.
    for (const char* label : {"us-ascii", "US-ASCII", "ascii", "ansi_x3.4-1968"}) {
        // C3 A9 and ED 95 9C are valid UTF-8 sequences, so the whole text is read as UTF-8.
        EXPECT_EQ(CharsetDecoder::decode("caf\xc3\xa9 \xed\x95\x9c", label),
                  QStringLiteral("café 한"))
            << label;
        // E9 followed by a blank is not valid UTF-8, so the fallback applies. The byte 80 tells
        // Windows-1252, where it is the euro sign, from ISO-8859-1, where it is a control
        // character.
        EXPECT_EQ(CharsetDecoder::decode("caf\xe9 \x80", label), QStringLiteral("café €")) << label;
    }
    // The literal is split because "b" is a hex digit and would otherwise join the \xfe escape.
    // Two bad bytes give two U+FFFD marks, and the "b" after them survives.
    EXPECT_EQ(CharsetDecoder::decode("a\xff\xfe"
                                     "b",
                                     "euc-kr"),
              QStringLiteral("a\uFFFD\uFFFDb"));
    // An unknown label gives no value instead of a guess, so a caller can tell failure from text.
    // decodeOrGuess is the variant that goes on to judge the bytes themselves.
    EXPECT_FALSE(CharsetDecoder::decode("x", "no-such-charset"));
    EXPECT_EQ(CharsetDecoder::decodeOrGuess(kCp949Text, "no-such-charset"),
              QStringLiteral("똠방각하"));
    EXPECT_EQ(CharsetDecoder::decodeOrGuess("\xeb\xb0\x9b", ""), QStringLiteral("받"));
}

TEST(EncodedWords, DecodesWhatGMimeDropsAndJoinsSplitCharacters) {
    // Neighbouring words of one charset must be joined as bytes before decoding. "x9Gx" is C7 D1
    // B1 and "ub7u" is B9 BE EE; only together do they pair up as C7D1 B1B9 BEEE, 한국어. Blanks
    // between two encoded words vanish, while blanks next to plain text stay, as before "(2)". In
    // the failing rows "gA==" is the lone byte 80 and "/w==" is FF, so those words stay in their
    // encoded form, though the blank before them is still dropped.
    const struct {
        QByteArray raw;
        QString text;
    } cases[] = {
        // A word ending in "=" padding followed by more words.
        {"=?UTF-8?B?YQ==?= =?UTF-8?B?Yg==?= =?UTF-8?B?Yw==?=", QStringLiteral("abc")},
        {"=?ks_c_5601-1987?B?jGO55g==?= =?ks_c_5601-1987?B?sKLHzw==?=", QStringLiteral("똠방각하")},
        // One Hangul syllable cut across two words.
        {"=?euc-kr?B?x9Gx?= =?euc-kr?B?ub7u?=", QStringLiteral("한국어")},
        // Padding left out by the sender.
        {"=?UTF-8?B?7JWI64WV?=\r\n =?utf-8?b?7ZWY7IS47JqU?=", QStringLiteral("안녕하세요")},
        {"Re: =?UTF-8?Q?caf=C3=A9_au_lait?= (2)", QStringLiteral("Re: café au lait (2)")},
        {"=?UTF-8?B?7JWI?= =?ks_c_5601-1987?B?x9Gx?= =?ks_c_5601-1987?B?ub7u?=",
         QStringLiteral("안한국어")},
        {"plain subject", QStringLiteral("plain subject")},
        // Raw 8-bit text from an old mailer.
        {QByteArray("\xc7\xd1\xb1\xb9"), QStringLiteral("한국")},
        // Two labels of one charset (CP949) join, so a syllable cut between them decodes.
        {"=?euc-kr?B?x9Gx?= =?ks_c_5601-1987?B?ub7u?=", QStringLiteral("한국어")},
        // What cannot be decoded is kept as written; its neighbours still decode.
        {"=?x-unknown?B?YWJj?= tail", QStringLiteral("=?x-unknown?B?YWJj?= tail")},
        {"=?cp949?B?sKE=?= =?cp949?B?gA==?=", QStringLiteral("가=?cp949?B?gA==?=")},
        {"=?UTF-8?B?7JWI?= =?UTF-8?B?/w==?= =?UTF-8?B?64WV?=",
         QStringLiteral("안=?UTF-8?B?/w==?=녕")},
        // An ASCII label on UTF-8 bytes, as misconfigured senders write it.
        {"=?us-ascii?Q?caf=C3=A9?=", QStringLiteral("café")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodedWords::decode(c.raw), c.text) << c.raw.toStdString();
}

TEST(HeaderValue, ReadsRfc2231AndEncodedWordFileNames) {
    const HeaderValue plain =
        HeaderValue::parse("text/plain; charset=\"ks_c_5601-1987\"; format=flowed");
    EXPECT_EQ(plain.value, "text/plain");
    // Parameter names are matched without regard to case, and the quotes around a value are not
    // part of it.
    EXPECT_EQ(plain.parameter("CHARSET"), QStringLiteral("ks_c_5601-1987"));
    EXPECT_EQ(plain.parameter("format"), QStringLiteral("flowed"));

    // Percent escapes must become bytes before the charset is applied: "%8Cc" is 8C followed by
    // the plain letter 63, and only the pair 8C 63 makes 똠. Numbered pieces are joined in order,
    // with the charset named in the first one. Inside quotes a semicolon does not end the value,
    // and a backslash escapes the quote after it.
    const struct {
        QByteArray raw;
        QString fileName;
    } cases[] = {
        {"attachment; filename*=UTF-8''%EB%B3%B4%EA%B3%A0%EC%84%9C%20%EC%B5%9C%EC%A2%85.pdf",
         QStringLiteral("보고서 최종.pdf")},
        {"attachment;\r\n filename*0*=UTF-8''%EB%B3%B4%EA%B3%A0;\r\n filename*1=\"-final.pdf\"",
         QStringLiteral("보고-final.pdf")},
        {"attachment; filename*=ks_c_5601-1987'ko'%8Cc.txt", QStringLiteral("똠.txt")},
        {"attachment; filename=\"=?euc-kr?B?uriw7bytLnBkZg==?=\"", QStringLiteral("보고서.pdf")},
        {"attachment; filename=\"a;b \\\"c\\\".txt\"; size=10", QStringLiteral("a;b \"c\".txt")},
        {"inline; filename=report.PDF", QStringLiteral("report.PDF")},
    };
    // One lookup name serves all forms, so callers need not ask for "filename*" or "filename*0*"
    // themselves.
    for (const auto& c : cases)
        EXPECT_EQ(HeaderValue::parse(c.raw).parameter("filename"), c.fileName)
            << c.raw.toStdString();
}

TEST(AddressList, ReadsNamesGroupsCommentsAndRoutes) {
    const QList<MailAddress> list = AddressList::parse(
        "\"Kim, Minsu\" <minsu@example.com>, =?UTF-8?B?7JWI?= =?UTF-8?B?64WV?= <a@b.kr>,\r\n"
        " plain@example.org (Plain Person), Team: x@t.io, y@t.io;, <@relay:z@z.io>,"
        " \"=?ks_c_5601-1987?B?jGO55g==?=\" <ddom@k.kr>, undisclosed-recipients:;");
    // Seven entries remain. The comma inside the quoted name does not split it, the group "Team"
    // is flattened to its two members, and the empty group adds none. A trailing comment becomes
    // the name where no other is given, and the "@relay:" route is dropped.
    const QList<MailAddress> expected = {
        {QStringLiteral("Kim, Minsu"), QStringLiteral("minsu@example.com")},
        {QStringLiteral("안녕"), QStringLiteral("a@b.kr")},
        {QStringLiteral("Plain Person"), QStringLiteral("plain@example.org")},
        {QString(), QStringLiteral("x@t.io")},
        {QString(), QStringLiteral("y@t.io")},
        {QString(), QStringLiteral("z@z.io")},
        {QStringLiteral("똠방"), QStringLiteral("ddom@k.kr")},
    };
    EXPECT_EQ(list, expected);
    EXPECT_TRUE(AddressList::parse("").isEmpty());

    // Comments inside the address are no part of it (RFC 5322 3.2.2, appendix A.5).
    const QList<MailAddress> commented = AddressList::parse(
        "Pete(A nice \\) chap) <pete(his account)@silly.test(his host)>, A Group(Some people)"
        ":Chris Jones <c@(Chris's host.)public.example>, John <jdoe@one.test> (my dear friend);"
        " <\"odd (not a comment)\"@x.test>");
    // The escaped parenthesis does not close Pete's comment. John already has a name, so the
    // comment after his address does not replace it. Within a quoted local part parentheses are
    // ordinary text, and the quotes stay because the address needs them.
    const QList<MailAddress> uncommented = {
        {QStringLiteral("Pete"), QStringLiteral("pete@silly.test")},
        {QStringLiteral("Chris Jones"), QStringLiteral("c@public.example")},
        {QStringLiteral("John"), QStringLiteral("jdoe@one.test")},
        {QString(), QStringLiteral("\"odd (not a comment)\"@x.test")},
    };
    EXPECT_EQ(commented, uncommented);
}

TEST(TransferDecoding, KeepsTheLastBytesOfAPartAndReadsSoftBreaksAfterBlanks) {
    // Each character carries 6 bits and only whole bytes come out. "QUJDREU" has 7 characters, 42
    // bits, so 5 bytes and 2 spare bits; "QUJDR" has 30 bits, so 3 bytes. Padding must also clear
    // the spare bits, or those left from "QQ==" would shift the "QUI=" after it. Characters
    // outside the alphabet are skipped.
    const struct {
        QByteArray encoded;
        QByteArray decoded;
    } base64[] = {
        {"QUJDREU", "ABCDE"},
        {"QUJD\r\nREU=\r\n", "ABCDE"},
        {"QUI", "AB"},
        {"QQ", "A"},
        // A lone character holds no whole byte.
        {"QUJDR", "ABC"},
        // Blocks written one after another.
        {"QQ==QUI=", "AAB"},
        {"Q U\tJ-D*", "ABC"},
        {"", ""},
    };
    for (const auto& c : base64)
        EXPECT_EQ(TransferDecoding::base64(c.encoded), c.decoded) << c.encoded.toStdString();

    // An "=" followed by nothing but blanks up to a line end, or up to the end of the input, is a
    // soft break and disappears with them. Blanks without an "=" stay, and an "=" without two hex
    // digits after it, as in "=G1", is kept as text.
    const struct {
        QByteArray encoded;
        QByteArray decoded;
    } quoted[] = {
        {"soft= \r\nbreak", "softbreak"},
        {"soft=\t \r\nbreak=\nhere", "softbreakhere"},
        {"end=  ", "end"},
        {"end=\r", "end"},
        {"caf=C3=a9 =3D", "caf\xc3\xa9 ="},
        {"hard  \r\nline", "hard  \r\nline"},
        {"a=2 b=", "a=2 b"},
        {"=G1 = x", "=G1 = x"},
    };
    for (const auto& c : quoted)
        EXPECT_EQ(TransferDecoding::quotedPrintable(c.encoded), c.decoded)
            << c.encoded.toStdString();

    // Encoding names are matched without regard to case or outer blanks. "8bit" means no encoding,
    // so the same "QUI" passes through untouched.
    EXPECT_EQ(TransferDecoding::decode("QUI", "BASE64"), "AB");
    EXPECT_EQ(TransferDecoding::decode("x=\r\ny", " Quoted-Printable "), "xy");
    EXPECT_EQ(TransferDecoding::decode("QUI", "8bit"), "QUI");
    // 76 characters and CRLF a line: 78 encoded bytes hold 57.
    EXPECT_EQ(TransferDecoding::estimatedDecodedSize(78 * 1000, "base64"), 57'000u);
    EXPECT_EQ(TransferDecoding::estimatedDecodedSize(5000, "7bit"), 5000u);
}
