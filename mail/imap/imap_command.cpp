/*
 * Collects the arguments of one IMAP command as typed parts and turns them into bytes for the
 * socket or a line for the log. Each part is checked when it is added, and bad input throws at
 * once, so a finished command holds only text that can be sent. Whether a string is quoted or
 * becomes a literal is decided anew at writing time, by the same function for wire and log, so
 * setUtf8Quoting() has to be called before either. The wire form is cut after each literal's
 * announcement, which lets the connection pause there for the server.
 */
#include "mail/imap/imap_command.h"

#include "mail/imap/modified_utf7.h"
#include "mail/net/mail_error.h"

namespace mail::imap {

namespace {

// Always throws, so the code after a failed check is not reached.
void refuse(const QByteArray& command, const QString& why) {
    throw MailError(ErrorKind::InvalidInput, QString::fromLatin1(command), why);
}

bool isAtomText(const QByteArray& text) {
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (uchar(c) <= 0x20 || uchar(c) >= 0x7f)
            return false;
    }
    return true;
}

// Escapes only quote and backslash: a"b becomes "a\"b". It does not look for CR or LF, so it may
// be used only for text that canQuote() has accepted.
QByteArray quote(const QByteArray& bytes) {
    QByteArray quoted;
    quoted.reserve(bytes.size() + 2);
    quoted += '"';
    for (char c : bytes) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

} // namespace

ImapCommand::ImapCommand(QByteArray name)
    : m_name(std::move(name)) {
    // Checking word by word lets "UID FETCH" through, while an empty name or a doubled space
    // yields an empty word and is refused.
    for (const QByteArray& word : m_name.split(' ')) {
        if (!isAtomText(word))
            refuse(m_name, QStringLiteral("a command name must be atoms"));
    }
}

ImapCommand& ImapCommand::atom(const QByteArray& text) {
    // Atoms come from the library itself (sequence sets, item lists); a bad one is a
    // bug, and must still never reach the wire. Lists and sections may hold spaces.
    for (char c : text) {
        if (uchar(c) < 0x20 || uchar(c) >= 0x7f)
            refuse(m_name, QStringLiteral("an atom holds a control character"));
    }
    // Spaces are allowed inside an atom, so one made of spaces alone has to be caught separately.
    if (text.trimmed().isEmpty())
        refuse(m_name, QStringLiteral("an atom is empty"));
    m_parts.append({Part::Kind::Atom, text});
    return *this;
}

ImapCommand& ImapCommand::string(const QByteArray& bytes) {
    return addString(bytes, false);
}

ImapCommand& ImapCommand::secret(const QByteArray& bytes) {
    return addString(bytes, true);
}

ImapCommand& ImapCommand::addString(const QByteArray& bytes, bool secret) {
    // Quoting cannot help with NUL, and an ordinary literal may not hold it either, so it is
    // refused before the choice between the two.
    if (bytes.contains('\0'))
        refuse(m_name, QStringLiteral("a text holds a NUL character, which IMAP cannot carry"));
    m_parts.append({Part::Kind::String, bytes, secret});
    return *this;
}

ImapCommand& ImapCommand::mailbox(const QString& name, bool utf8Accepted) {
    if (name.contains(QChar(0)))
        refuse(m_name, QStringLiteral("a mailbox name holds a NUL character"));
    // INBOX is case-insensitive and always sent as itself.
    if (name.compare(QLatin1String("INBOX"), Qt::CaseInsensitive) == 0)
        return addString("INBOX", false);
    // Only the whole name is matched against INBOX above; "Inbox/Work" is encoded as given.
    return addString(utf8Accepted ? name.toUtf8() : ModifiedUtf7::encode(name), false);
}

ImapCommand& ImapCommand::flagList(const QList<QByteArray>& flags) {
    QByteArray list = "(";
    for (const QByteArray& flag : flags) {
        // A flag with a space or parenthesis would change the list's structure. The message shows
        // it percent-encoded, so control characters in it stay readable.
        if (!isValidFlag(flag))
            refuse(m_name, QStringLiteral("not a valid flag: ") +
                               QString::fromLatin1(flag.toPercentEncoding()));
        if (list.size() > 1)
            list += ' ';
        list += flag;
    }
    list += ')';
    // Appended directly, without atom(), because each flag has been checked. No flags give "()",
    // which is a valid list.
    m_parts.append({Part::Kind::Atom, list});
    return *this;
}

ImapCommand& ImapCommand::literal(const QByteArray& bytes) {
    if (bytes.contains('\0'))
        refuse(m_name, QStringLiteral("a literal holds a NUL character"));
    m_parts.append({Part::Kind::Literal, bytes});
    return *this;
}

// CR and LF fall below 0x20, so text with a line break becomes a literal, whose length is
// announced and whose content cannot end the line. Empty text is quotable.
bool ImapCommand::canQuote(const QByteArray& bytes) const {
    if (bytes.size() > kMaxQuoted)
        return false;
    for (char c : bytes) {
        // Without the cast, 0xC3 would be -61 where char is signed, pass for a control character,
        // and keep UTF-8 text from ever being quoted.
        const uchar u = uchar(c);
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && !m_utf8Quoting))
            return false;
    }
    return true;
}

ImapCommand::Part::Kind ImapCommand::kindOnWire(const Part& part) const {
    if (part.kind == Part::Kind::String && !canQuote(part.bytes))
        return Part::Kind::Literal;
    return part.kind;
}

bool ImapCommand::isValidFlag(const QByteArray& flag) {
    // Strips one leading backslash, the mark of a system flag: "\Seen" is tested as "Seen". A lone
    // "\" leaves nothing and fails, and "\*" fails on the asterisk.
    const QByteArray name = flag.startsWith('\\') ? flag.mid(1) : flag;
    if (!isAtomText(name))
        return false;
    for (char c : name) {
        if (c == '(' || c == ')' || c == '{' || c == '%' || c == '*' || c == '"' || c == '\\' ||
            c == ']')
            return false;
    }
    return true;
}

// There is one chunk more than there are literals, so the list is never empty. APPEND with tag a7,
// INBOX, no flags and a 5-byte literal gives `a7 APPEND "INBOX" () {5}` and CRLF with the 5 bytes
// attached, then a chunk holding only the closing CRLF.
QList<ImapCommand::Chunk> ImapCommand::wire(const QByteArray& tag, bool literalPlus) const {
    QList<Chunk> chunks;
    Chunk current;
    current.text = tag + ' ' + m_name;
    for (const Part& part : m_parts) {
        current.text += ' ';
        switch (kindOnWire(part)) {
        case Part::Kind::Atom:
            current.text += part.bytes;
            break;
        case Part::Kind::String:
            current.text += quote(part.bytes);
            break;
        case Part::Kind::Literal:
            current.text +=
                '{' + QByteArray::number(part.bytes.size()) + (literalPlus ? "+}\r\n" : "}\r\n");
            current.literal = part.bytes;
            current.hasLiteral = true;
            chunks.append(current);
            current = Chunk();
            break;
        }
    }
    current.text += "\r\n";
    chunks.append(current);
    return chunks;
}

QByteArray ImapCommand::logForm(const QByteArray& tag) const {
    QByteArray line = tag + ' ' + m_name;
    // Secrecy is tested before the kind, so a password sent as a literal does not even show its
    // length.
    for (const Part& part : m_parts) {
        line += ' ';
        if (part.secret)
            line += "<redacted>";
        else if (kindOnWire(part) == Part::Kind::Atom)
            line += part.bytes;
        else if (kindOnWire(part) == Part::Kind::String)
            line += quote(part.bytes);
        else
            line += '{' + QByteArray::number(part.bytes.size()) + "} <literal>";
    }
    return line;
}

} // namespace mail::imap
