/*
 * Reads the two date forms mail uses into a QDateTime that keeps the written UTC offset. Header
 * dates go through GMime, which has to be initialised first, while IMAP dates are matched by a
 * pattern here. Unreadable input gives an invalid QDateTime in both.
 */
#include "mail/mime/mail_date.h"

#include <gmime/gmime.h>

#include <QRegularExpression>
#include <QTimeZone>

#include "mail/mime/gmime_library.h"

namespace mail::mime {

QDateTime MailDate::parse(const QByteArray& raw) {
    const QByteArray text = raw.trimmed();
    if (text.isEmpty())
        return {};
    GMimeLibrary::ensureInitialized();
    GDateTime* parsed = g_mime_utils_header_decode_date(text.constData());
    if (!parsed)
        return {};
    // Instant and offset are copied out before the unref. GLib gives the offset in microseconds,
    // so +0900 arrives as 32400000000 and becomes 32400 seconds.
    const qint64 seconds = g_date_time_to_unix(parsed);
    const int offset = int(g_date_time_get_utc_offset(parsed) / G_TIME_SPAN_SECOND);
    g_date_time_unref(parsed);
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone(offset));
}

QDateTime MailDate::parseInternalDate(const QByteArray& raw) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})-([A-Za-z]{3})-(\\d{4}) (\\d{2}):(\\d{2}):(\\d{2}) "
                       "([+-])(\\d{2})(\\d{2})\\s*$"));
    static const QStringList months = {
        QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("apr"),
        QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("aug"),
        QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    const auto match = pattern.match(QString::fromLatin1(raw));
    if (!match.hasMatch())
        return {};
    // An unknown month name gives index -1 and so month 0, which is rejected below.
    const int month = int(months.indexOf(match.captured(2).toLower())) + 1;
    const QDate date(match.captured(3).toInt(), month, match.captured(1).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.captured(6).toInt());
    // The sign covers hours and minutes together: "-0700" gives -25200 seconds.
    const int offset = (match.captured(8).toInt() * 3600 + match.captured(9).toInt() * 60) *
                       (match.captured(7) == QLatin1String("-") ? -1 : 1);
    if (month == 0 || !date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, QTimeZone(offset));
}

} // namespace mail::mime
