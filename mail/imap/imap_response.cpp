/*
 * Renders a response as one log line, with a branch for each kind.
 */
#include "mail/imap/imap_response.h"

namespace mail::imap {

QByteArray ImapResponse::logForm() const {
    if (kind == Kind::Continuation)
        return "+ " + text;
    QByteArray line = kind == Kind::Tagged ? tag : QByteArray("*");
    if (number)
        line += ' ' + QByteArray::number(*number);
    if (isStatus()) {
        line += ' ' + status;
        if (!code.isEmpty())
            line += " [" + code + (codeArguments.isEmpty() ? "" : " " + codeArguments) + ']';
        return line + ' ' + text;
    }
    // Only the count of top-level values is written: a FETCH for message 12 holding one list
    // becomes "* 12 FETCH (1 values)".
    line += ' ' + name;
    if (!values.empty())
        line += " (" + QByteArray::number(values.size()) + " values)";
    return line;
}

} // namespace mail::imap
