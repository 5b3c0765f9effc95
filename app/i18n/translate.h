#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QLocale>
#include <QRegularExpressionMatch>
#include <QString>

#include "i18n/translation_table.h"
#include "i18n/translation_template.h"

class QWidget;

namespace brindle {

// The display language is the locale of the view: the root view carries the account's
// language, and every child without a locale of its own follows it.
QString translate(const QWidget* context, const QString& korean);
QString translateForLocale(const QString& korean, const QLocale& locale);

// The column of a language in the table; none for Korean and every language it lacks.
std::optional<int> translationLanguageIndex(const QLocale& locale);

// The captured value for the placeholder's name, or the placeholder as written.
QString fillPlaceholder(const QHash<QString, QString>& values,
                        const QRegularExpressionMatch& placeholder);

// Built at first use and kept for the life of the process.
const TranslationTable& translationTable();
const QList<TranslationTemplate>& translationTemplates();

} // namespace brindle
