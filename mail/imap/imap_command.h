#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace mail::imap {

// A command line built from parts. Text that the library writes itself goes in as
// atoms and is checked; text from outside (names, search words, credentials) goes in
// as strings, which are quoted when that is safe and sent as literals otherwise, so no
// CR, LF or NUL from outside ever ends a command line early.
class ImapCommand {
public:
    // One piece of the wire form: text to send, then (when it ends in a literal's
    // announcement) the literal's bytes, which may wait for the server's "+".
    struct Chunk {
        QByteArray text;
        QByteArray literal;
        bool hasLiteral = false;
    };

    // Quoting is for short 7-bit text; longer text goes as a literal.
    static constexpr qsizetype kMaxQuoted = 1024;

    explicit ImapCommand(QByteArray name);

    ImapCommand& atom(const QByteArray& text);
    ImapCommand& string(const QByteArray& bytes);
    // A string the log must not show (a password).
    ImapCommand& secret(const QByteArray& bytes);
    // A mailbox name: modified UTF-7, or UTF-8 once the server accepts it.
    ImapCommand& mailbox(const QString& name, bool utf8Accepted);
    // "(\Seen \Flagged)"; each flag is checked to be a valid flag atom.
    ImapCommand& flagList(const QList<QByteArray>& flags);
    // A literal even when quoting would do (message bodies for APPEND).
    ImapCommand& literal(const QByteArray& bytes);

    // Lets strings carry 8-bit text in quotes (UTF8=ACCEPT enabled).
    void setUtf8Quoting(bool allowed) { m_utf8Quoting = allowed; }
    // The message data that one response to this command may carry beyond the usual
    // (a FETCH of sections within a size limit); a response beyond it is refused.
    void allowData(qint64 bytes) { m_dataAllowance = bytes; }
    qint64 dataAllowance() const { return m_dataAllowance; }

    const QByteArray& name() const { return m_name; }
    QList<Chunk> wire(const QByteArray& tag, bool literalPlus) const;
    // The command as the protocol log shows it: secrets and literal contents hidden.
    QByteArray logForm(const QByteArray& tag) const;

    static bool isValidFlag(const QByteArray& flag);

private:
    struct Part {
        enum class Kind : quint8 { Atom, String, Literal } kind;
        QByteArray bytes;
        bool secret = false;
    };
    ImapCommand& addString(const QByteArray& bytes, bool secret);
    bool canQuote(const QByteArray& bytes) const;
    // Strings are quoted or sent as literals when the command is written, once it is
    // known whether the server takes UTF-8.
    Part::Kind kindOnWire(const Part& part) const;

    QByteArray m_name;
    QList<Part> m_parts;
    bool m_utf8Quoting = false;
    qint64 m_dataAllowance = 0;
};

} // namespace mail::imap
