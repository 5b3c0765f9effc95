#pragma once

#include <QDateTime>
#include <QString>

namespace brindle {

// Loads the locale data that date formatting reads, for every locale, before any
// view formats a date. Throws when the data cannot be loaded.
void initializeDateFormatting();

// The wall-clock time of `time` written with a date pattern (Unicode TR 35) in
// `locale`, or in the formatting's default locale when it is empty.
QString formatDatePattern(const QDateTime& time, const QString& pattern,
                          const QString& locale = {});

} // namespace brindle
