/*
 * Maps the charset labels found in mail to the names handed to the decoder. Each lookup first
 * normalises the label, then consults a table of aliases in which related charsets share one wider
 * decoder. Labels missing from the table pass through in upper case, leaving it to the decoder to
 * accept or refuse them.
 */
#include "mail/mime/charset_table.h"

#include <QHash>

namespace mail::mime {

namespace {

// Shared by the alias table and isAscii, so both agree on what counts as ASCII.
constexpr const char* kAsciiLabels[] = {"us-ascii",  "ascii",   "us",      "ansi_x3.4-1968",
                                        "iso646-us", "csascii", "iso-ir-6"};

const QHash<QByteArray, QByteArray>& aliases() {
    // Built once on first use, even if several threads arrive together, and only read afterwards.
    // Keys must be lower case, as normalised lowers the label before the lookup.
    static const QHash<QByteArray, QByteArray> table = [] {
        QHash<QByteArray, QByteArray> t;
        // CP949 extends EUC-KR, so text under either label decodes with it.
        for (const char* korean : {"cp949",
                                   "ms949",
                                   "windows-949",
                                   "x-windows-949",
                                   "uhc",
                                   "euc-kr",
                                   "euckr",
                                   "euc_kr",
                                   "x-euc-kr",
                                   "ks_c_5601-1987",
                                   "ks_c_5601-1989",
                                   "ks-c-5601-1987",
                                   "ks-c-5601-1989",
                                   "ks_c_5601",
                                   "ksc5601",
                                   "ksc_5601",
                                   "ks_c_5601-1992",
                                   "csksc56011987",
                                   "iso-ir-149",
                                   "korean"})
            t.insert(korean, "CP949");
        // GB18030 extends GBK, which extends GB2312, so the widest one serves for all.
        for (const char* chinese :
             {"gb2312", "gbk", "x-gbk", "cp936", "ms936", "windows-936", "euc-cn", "x-euc-cn",
              "gb_2312-80", "csgb2312", "chinese", "gb18030"})
            t.insert(chinese, "GB18030");
        for (const char* japanese :
             {"shift_jis", "shift-jis", "x-sjis", "sjis", "ms_kanji", "windows-31j", "cp932"})
            t.insert(japanese, "CP932");
        // Mail labelled Latin-1 or ASCII is, in practice, Windows-1252 (as browsers read it).
        for (const char* western :
             {"iso-8859-1", "iso8859-1", "latin1", "l1", "windows-1252", "cp1252"})
            t.insert(western, "WINDOWS-1252");
        for (const char* ascii : kAsciiLabels)
            t.insert(ascii, "WINDOWS-1252");
        for (const char* utf8 : {"utf-8", "utf8", "unicode-1-1-utf-8"})
            t.insert(utf8, "UTF-8");
        return t;
    }();
    return table;
}

QByteArray normalised(const QByteArray& label) {
    QByteArray name = label.trimmed().toLower();
    // RFC 2231 allows a language after the charset ("utf-8*ko").
    const qsizetype star = name.indexOf('*');
    if (star >= 0)
        name.truncate(star);
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.mid(1, name.size() - 2);
    return name;
}

} // namespace

// " KS_C_5601-1987 " gives "CP949", while "koi8-r", which has no alias, gives "KOI8-R".
QByteArray CharsetTable::decoderName(const QByteArray& label) {
    const QByteArray name = normalised(label);
    // No label means UTF-8 here; decodeOrGuess tests for a blank label beforehand and makes its
    // own choice.
    if (name.isEmpty())
        return "UTF-8";
    return aliases().value(name, name.toUpper());
}

// Compares the decoder name, so every alias that leads to CP949 counts.
bool CharsetTable::isKorean(const QByteArray& label) {
    return decoderName(label) == "CP949";
}

// Compares the label itself, because the decoder name cannot tell ASCII from Latin-1: both give
// WINDOWS-1252.
bool CharsetTable::isAscii(const QByteArray& label) {
    const QByteArray name = normalised(label);
    for (const char* ascii : kAsciiLabels) {
        if (name == ascii)
            return true;
    }
    return false;
}

} // namespace mail::mime
