/*
 * Chooses the text part of a message to preview and turns its fetched bytes into one short line. A
 * caller picks the part, fetches the section named for it, and hands back both part and bytes.
 * These are wrapped in a small MIME entity so that the mail library undoes the transfer encoding
 * and charset; HTML is then reduced to text, and the result is shortened.
 */
#include "message_snippet.h"

#include <QRegularExpression>

#include "mail/mime/mime_message.h"

namespace emulator {

namespace {

using mail::imap::BodyStructure;

// Type and subtype are compared exactly as the structure gives them. The result is a pointer taken
// from its leaves, not a copy, so the structure must outlive it.
const BodyStructure* firstLeaf(const BodyStructure& structure, const QByteArray& subtype) {
    for (const BodyStructure* leaf : structure.leaves()) {
        if (leaf->type == "text" && leaf->subtype == subtype && !leaf->isAttachment())
            return leaf;
    }
    return nullptr;
}

// Header values from the server go into a header of our own; keep them to one token.
QByteArray headerToken(const QByteArray& value) {
    // Dropping blanks and control characters keeps a value from starting a new header line, and
    // dropping quotes and backslashes keeps it inside the quoted charset. For example, a value of
    // utf-8"; x=1 becomes utf-8x=1.
    QByteArray token;
    for (char c : value) {
        if (c > ' ' && c != '"' && c != ';' && c != '\\' && c != 0x7f)
            token += c;
    }
    return token;
}

// Works in one pass and does not scan its own output again, so &amp;lt; becomes &lt; and not a
// bare less-than sign.
QString decodeEntities(const QString& text) {
    static const QRegularExpression entity(
        QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));
    QString out;
    qsizetype last = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        const QString name = match.captured(1);
        char32_t code = 0;
        if (name.startsWith(u'#')) {
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            // For &#x41; the name is #x41, so the digits start at index 2 and 41 in base 16 gives
            // 65, the letter A. A number too large for toUInt gives 0.
            code = name.mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10);
        } else if (name == QLatin1String("nbsp")) {
            code = ' ';
        } else if (name == QLatin1String("amp")) {
            code = '&';
        } else if (name == QLatin1String("lt")) {
            code = '<';
        } else if (name == QLatin1String("gt")) {
            code = '>';
        } else if (name == QLatin1String("quot")) {
            code = '"';
        } else if (name == QLatin1String("apos")) {
            code = '\'';
        }
        // Code 0 stands for a name not listed above or a number that did not parse. These,
        // surrogates and values beyond Unicode leave the entity as written, so &copy; stays
        // visible.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            out += match.captured(0);
        else
            out += QString::fromUcs4(&code, 1);
    }
    out += QStringView(text).mid(last);
    return out;
}

} // namespace

const BodyStructure* MessageSnippet::textPart(const BodyStructure& structure) {
    const BodyStructure* part = firstLeaf(structure, "plain");
    if (!part)
        part = firstLeaf(structure, "html");
    // The size is checked after the choice, so an oversized plain part gives no preview rather
    // than falling back to HTML.
    if (!part || part->size > kMaxPartSize)
        return nullptr;
    return part;
}

QByteArray MessageSnippet::sectionOf(const BodyStructure& part) {
    // A message of one part has its content as its text.
    return part.section.isEmpty() ? QByteArray("TEXT") : part.section;
}

QString MessageSnippet::fromPart(const BodyStructure& part, const QByteArray& content) {
    QByteArray entity = "Content-Type: text/" + headerToken(part.subtype);
    const QByteArray charset = headerToken(part.parameters.value("charset"));
    if (!charset.isEmpty())
        entity += "; charset=\"" + charset + '"';
    entity += "\r\n";
    const QByteArray encoding = headerToken(part.encoding);
    if (!encoding.isEmpty())
        entity += "Content-Transfer-Encoding: " + encoding + "\r\n";
    // The empty line ends the header; without it the content would be read as more header lines.
    entity += "\r\n" + content;
    const mail::mime::MimeMessage message = mail::mime::MimeMessage::parse(entity);
    if (message.parts().isEmpty())
        return {};
    const QString text = message.parts().front().text();
    return fromText(part.subtype == "html" ? textOfHtml(text) : text);
}

QString MessageSnippet::fromText(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString snippet = text;
    snippet.replace(blanks, QStringLiteral(" "));
    snippet = snippet.trimmed();
    if (snippet.size() <= kLength)
        return snippet;
    // Lengths count UTF-16 units. If the unit at index 129 is the first half of a pair, the cut
    // moves to 129 so that no half character is left. The ellipsis comes on top of kLength.
    const qsizetype cut = snippet[kLength - 1].isHighSurrogate() ? kLength - 1 : kLength;
    return snippet.left(cut) + QStringLiteral("…");
}

QString MessageSnippet::textOfHtml(const QString& html) {
    static const QRegularExpression hidden(
        QStringLiteral("<(head|style|script|title)\\b.*?</\\1\\s*>|<!--.*?-->"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = html;
    // Has to run before the tags go: once the style and script tags are stripped, their contents
    // could not be told from text.
    text.replace(hidden, QStringLiteral(" "));
    // A space instead of nothing keeps the words of neighbouring blocks apart; fromText later
    // collapses the extra ones.
    text.replace(tags, QStringLiteral(" "));
    // Decoded last, so that an escaped &lt;b&gt; shows as text and is not stripped as a tag.
    return decodeEntities(text);
}

} // namespace emulator
