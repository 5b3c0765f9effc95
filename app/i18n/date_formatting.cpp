#include "i18n/date_formatting.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uclean.h>
#include <unicode/utypes.h>

namespace brindle {

void initializeDateFormatting() {
    UErrorCode status = U_ZERO_ERROR;
    u_init(&status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("locale data unavailable: ") + u_errorName(status));
}

namespace {

// Making a formatter reads locale data, which costs more than a list of rows can spend
// on each date; a formatter is not safe to share across threads.
icu::SimpleDateFormat* formatterFor(const QString& pattern, const QString& locale) {
    thread_local std::map<std::pair<QString, QString>, std::unique_ptr<icu::SimpleDateFormat>>
        formatters;
    const std::pair<QString, QString> key{pattern, locale};
    const auto found = formatters.find(key);
    if (found != formatters.end())
        return found->second.get();
    const icu::UnicodeString icuPattern(reinterpret_cast<const UChar*>(pattern.utf16()),
                                        int32_t(pattern.size()));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where =
        locale.isEmpty() ? icu::Locale::getDefault() : icu::Locale(locale.toLatin1().constData());
    auto made = std::make_unique<icu::SimpleDateFormat>(icuPattern, where, status);
    if (U_FAILURE(status))
        return nullptr;
    made->adoptTimeZone(icu::TimeZone::getGMT()->clone());
    return formatters.emplace(key, std::move(made)).first->second.get();
}

} // namespace

QString formatDatePattern(const QDateTime& time, const QString& pattern, const QString& locale) {
    icu::SimpleDateFormat* format = formatterFor(pattern, locale);
    if (!format)
        return time.toString(pattern);
    // The wall-clock time formatted by ICU as if it were GMT, so that ICU's own idea of
    // the local zone plays no part.
    const QDateTime wall(time.date(), time.time(), Qt::UTC);
    icu::UnicodeString text;
    format->format(static_cast<UDate>(wall.toMSecsSinceEpoch()), text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace brindle
