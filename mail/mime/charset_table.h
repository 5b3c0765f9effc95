#pragma once

#include <QByteArray>

namespace mail::mime {

// Our own charset aliases, applied before any decoding. Mail labels a charset by its
// narrow standard name while the sender wrote the wider vendor set: Korean mail says
// "ks_c_5601-1987" or "euc-kr" and means CP949, Chinese mail says "gb2312" and means
// GBK (GB18030 covers both). Decoding by the narrow name loses characters.
class CharsetTable {
public:
    // The name to decode with (an iconv name), for a label as found in mail.
    static QByteArray decoderName(const QByteArray& label);
    static bool isKorean(const QByteArray& label);
    // A label for 7-bit ASCII, which mail in the wild puts on 8-bit text of any kind.
    static bool isAscii(const QByteArray& label);
};

} // namespace mail::mime
