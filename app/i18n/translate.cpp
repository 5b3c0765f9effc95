#include "i18n/translate.h"

#include <QWidget>

namespace brindle {

namespace {

// The translation with each placeholder replaced by what the template captured for it.
// One pass: a value that looks like a placeholder stays as is.
QString filled(const QString& translation, const TranslationTemplate& source,
               const QRegularExpressionMatch& match) {
    QHash<QString, QString> values;
    for (qsizetype i = 0; i < source.names.size(); ++i)
        values.insert(source.names[i], match.captured(static_cast<int>(i + 1)));
    QString result;
    qsizetype copied = 0;
    for (const auto& placeholder :
         TranslationTemplate::placeholderExpression().globalMatch(translation)) {
        result += QStringView(translation).mid(copied, placeholder.capturedStart() - copied);
        result += fillPlaceholder(values, placeholder);
        copied = placeholder.capturedEnd();
    }
    result += QStringView(translation).mid(copied);
    return result;
}

} // namespace

QString translate(const QWidget* context, const QString& korean) {
    return translateForLocale(korean, context ? context->locale() : QLocale());
}

std::optional<int> translationLanguageIndex(const QLocale& locale) {
    // QLocale has already mapped deprecated codes (iw, in, ...) to their current ones.
    switch (locale.language()) {
    case QLocale::English:
        return 0;
    case QLocale::Chinese:
        return 1;
    case QLocale::Japanese:
        return 2;
    case QLocale::Vietnamese:
        return 3;
    case QLocale::Russian:
        return 4;
    default:
        return std::nullopt;
    }
}

QString translateForLocale(const QString& korean, const QLocale& locale) {
    const auto index = translationLanguageIndex(locale);
    if (!index || korean.isEmpty())
        return korean;
    if (const auto* row = translationTable().find(korean))
        return (*row)[*index];
    for (const TranslationTemplate& candidate : translationTemplates()) {
        const auto match = candidate.pattern.match(korean);
        if (match.hasMatch())
            return filled((*translationTable().find(candidate.key))[*index], candidate, match);
    }
    // Keys hold no line break, so a text laid out on several lines is looked up line by
    // line and keeps its breaks.
    if (korean.contains(u'\n')) {
        QStringList lines = korean.split(u'\n');
        for (QString& line : lines)
            line = translateForLocale(line, locale);
        return lines.join(u'\n');
    }
    return korean;
}

QString fillPlaceholder(const QHash<QString, QString>& values,
                        const QRegularExpressionMatch& placeholder) {
    return values.value(placeholder.captured(1), placeholder.captured(0));
}

const TranslationTable& translationTable() {
    static const TranslationTable table = TranslationTable::load();
    return table;
}

const QList<TranslationTemplate>& translationTemplates() {
    static const QList<TranslationTemplate> templates = [] {
        QList<TranslationTemplate> list;
        for (const QString& key : translationTable().keys()) {
            if (auto compiled = TranslationTemplate::compile(key))
                list.append(std::move(*compiled));
        }
        return list;
    }();
    return templates;
}

} // namespace brindle
