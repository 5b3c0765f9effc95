/*
 * Splits recipient text into candidates and judges addresses at two levels, a loose shape test and
 * a stricter one for sending. The functions do not call one another, so callers combine them as
 * they need. A local part such as "a..b" passes the loose test but fails the strict one.
 */
#include "base/email_address.h"

#include <algorithm>

#include <QRegularExpression>
#include <QSet>

namespace brindle {

bool isValidEmailAddress(const QString& text) {
    // The Unicode option makes \s cover spaces outside ASCII too, such as the ideographic space
    // U+3000.
    static const QRegularExpression pattern(QStringLiteral(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text).hasMatch();
}

namespace {

bool isAtomChar(QChar c) {
    // Beyond ASCII, all but spaces and control characters pass. That includes the two surrogate
    // halves of a character above U+FFFF, which arrive here one at a time.
    if (c.unicode() >= 0x80)
        return !c.isSpace() && c.category() != QChar::Other_Control;
    return c.isLetterOrNumber() || QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(c);
}

bool isLabel(QStringView label) {
    // DNS limits a label to 63 characters, and host names may not begin or end one with a hyphen.
    if (label.isEmpty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-')
        return false;
    for (QChar c : label) {
        const bool ldh = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                         (c >= u'0' && c <= u'9') || c == u'-';
        if (!ldh && !(c.unicode() >= 0x80 && c.isLetterOrNumber()))
            return false;
    }
    return true;
}

} // namespace

bool isSubmittableMailbox(const QString& address) {
    const qsizetype at = address.lastIndexOf(u'@');
    // The index equals the local part's length, so this allows 1 to 64 and also refuses a missing
    // at sign (-1). With an earlier at sign, the split is at the last one and isAtomChar() refuses
    // the other.
    if (at < 1 || at > 64 || address.size() - at - 1 > 255)
        return false;
    const QStringView local = QStringView(address).left(at);
    for (QStringView atom : local.split(u'.')) {
        // all_of() is true for an empty range, so the empty atom in ".a", "a." or "a..b" needs its
        // own test.
        if (atom.isEmpty() || !std::all_of(atom.begin(), atom.end(), isAtomChar))
            return false;
    }
    const QStringView domain = QStringView(address).mid(at + 1);
    const QList<QStringView> labels = domain.split(u'.');
    return labels.size() >= 2 && std::all_of(labels.begin(), labels.end(), isLabel);
}

QStringList splitRecipientAddresses(const QString& text) {
    static const QRegularExpression separators(QStringLiteral(R"([\s,;]+)"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QStringList pieces;
    QSet<QString> seen;
    for (const QString& raw : text.split(separators, Qt::SkipEmptyParts)) {
        const QString piece = raw.trimmed().toLower();
        // Comparing after lower-casing makes "A, b; a" yield "a" and "b".
        if (piece.isEmpty() || seen.contains(piece))
            continue;
        seen.insert(piece);
        pieces.append(piece);
    }
    return pieces;
}

} // namespace brindle
