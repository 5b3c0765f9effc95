#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "mail/imap/imap_value.h"

namespace mail::imap {

// Reads the tokens of one complete response (its literals included inline). Lenient
// where servers differ, strict where a mistake could misread data: a malformed
// literal or an unbalanced list is a protocol error.
class ImapTokenizer {
public:
    explicit ImapTokenizer(QByteArrayView response);

    bool atLineEnd() const;
    void skipSpaces();
    // A run of non-space bytes ("a12", "*", "+", "OK"), as the start of a line has.
    QByteArray word();
    // Every value up to the end of the line.
    std::vector<ImapValue> values();
    // The rest of the line as it stands, without the line break.
    QByteArray rest();

private:
    ImapValue value(int depth);
    ImapValue quoted();
    ImapValue literal();
    ImapValue atom();
    [[noreturn]] void fail(const char* what) const;

    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

} // namespace mail::imap
