#include "base/email_address.h"

#include <QRegularExpression>
#include <QSet>

namespace brindle {

bool isValidEmailAddress(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text).hasMatch();
}

QStringList splitRecipientAddresses(const QString& text) {
    static const QRegularExpression separators(QStringLiteral(R"([\s,;]+)"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QStringList pieces;
    QSet<QString> seen;
    for (const QString& raw : text.split(separators, Qt::SkipEmptyParts)) {
        const QString piece = raw.trimmed().toLower();
        if (piece.isEmpty() || seen.contains(piece))
            continue;
        seen.insert(piece);
        pieces.append(piece);
    }
    return pieces;
}

} // namespace brindle
