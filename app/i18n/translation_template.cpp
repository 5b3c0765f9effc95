/*
 * Compiles a key into an anchored pattern with one group per placeholder, so that group i + 1
 * holds the value of names[i]; filling a translation relies on this order.
 */
#include "i18n/translation_template.h"

namespace brindle {

std::optional<TranslationTemplate> TranslationTemplate::compile(const QString& key) {
    TranslationTemplate compiled{key, {}, {}};
    QString pattern = QStringLiteral("^");
    qsizetype literalStart = 0;
    for (const auto& match : placeholderExpression().globalMatch(key)) {
        const QString literal = key.mid(literalStart, match.capturedStart() - literalStart);
        // Escaped so that punctuation in the key matches only itself.
        if (!literal.isEmpty())
            pattern += QRegularExpression::escape(literal);
        pattern += QStringLiteral("(.+?)");
        compiled.names.append(match.captured(1));
        literalStart = match.capturedEnd();
    }
    if (compiled.names.isEmpty())
        return std::nullopt;
    // The key "a{x}b{y}" gives ^a(.+?)b(.+?)$ with the names x and y.
    pattern += QRegularExpression::escape(key.mid(literalStart)) + u'$';
    compiled.pattern = QRegularExpression(pattern);
    return compiled;
}

const QRegularExpression& TranslationTemplate::placeholderExpression() {
    static const QRegularExpression expression(QStringLiteral("\\{(\\w+)\\}"));
    return expression;
}

} // namespace brindle
