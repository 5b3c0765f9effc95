#pragma once

#include <optional>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace brindle {

// A key of the translation table with {placeholders}: its pattern matches a whole text
// built from the key and captures the value of each placeholder, in key order.
struct TranslationTemplate {
    QString key;
    QStringList names;
    QRegularExpression pattern;

    // None when the key holds no placeholder.
    static std::optional<TranslationTemplate> compile(const QString& key);
    // "{name}" with one or more word characters; the name is capture 1.
    static const QRegularExpression& placeholderExpression();
};

} // namespace brindle
