#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include "mail/mime/mail_address.h"
#include "mail/mime/mime_part.h"

namespace mail::mime {

// A message parsed with GMime and copied into plain values: headers, every part in
// document order, decoded contents. Parsing never fails (GMime reads what it can), takes
// no shared state, and may run on a worker thread.
class MimeMessage {
public:
    // Messages larger than this are refused rather than parsed (the client fetches at
    // most 10 MiB whole); the source is kept, the parts stay empty.
    static constexpr qsizetype kMaxSource = 64 * 1024 * 1024;
    // Multiparts nested deeper, counted across attached messages, are not split into
    // their parts: each stays one part, its body as written.
    static constexpr int kMaxDepth = 64;

    static MimeMessage parse(const QByteArray& source);

    // The message as it came, which is also its rendering back to text.
    const QByteArray& source() const { return m_source; }
    const QList<MimeHeader>& headers() const { return m_headers; }
    // The first header of that name, unfolded, as written.
    QByteArray rawHeader(const QByteArray& name) const;

    QString subject() const;
    QList<MailAddress> from() const { return addresses("From"); }
    QList<MailAddress> to() const { return addresses("To"); }
    QList<MailAddress> cc() const { return addresses("Cc"); }
    QList<MailAddress> bcc() const { return addresses("Bcc"); }
    QList<MailAddress> replyTo() const { return addresses("Reply-To"); }
    QDateTime date() const;
    QString messageId() const;

    // The body's parts, depth first: the top part, then its children. An attached
    // message is one part; its own parts are in that part's attached message.
    const QList<MimePart>& parts() const { return m_parts; }
    // The first text/plain or text/html part that is not an attachment.
    const MimePart* firstText(const QByteArray& mediaType) const;
    std::optional<QString> plainText() const;
    std::optional<QString> htmlText() const;

private:
    QList<MailAddress> addresses(const QByteArray& header) const;

    QByteArray m_source;
    QList<MimeHeader> m_headers;
    QList<MimePart> m_parts;

    friend class MimeTreeReader;
};

} // namespace mail::mime
