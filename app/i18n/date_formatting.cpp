#include "i18n/date_formatting.h"

#include <stdexcept>
#include <string>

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

QString formatDatePattern(const QDateTime& time, const QString& pattern, const QString& locale) {
    // The wall-clock time formatted by ICU as if it were GMT, so that ICU's own idea of
    // the local zone plays no part.
    const QDateTime wall(time.date(), time.time(), Qt::UTC);
    const icu::UnicodeString icuPattern(reinterpret_cast<const UChar*>(pattern.utf16()),
                                        int32_t(pattern.size()));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where =
        locale.isEmpty() ? icu::Locale::getDefault() : icu::Locale(locale.toLatin1().constData());
    icu::SimpleDateFormat format(icuPattern, where, status);
    if (U_FAILURE(status))
        return time.toString(pattern);
    format.adoptTimeZone(icu::TimeZone::getGMT()->clone());
    icu::UnicodeString text;
    format.format(static_cast<UDate>(wall.toMSecsSinceEpoch()), text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace brindle
