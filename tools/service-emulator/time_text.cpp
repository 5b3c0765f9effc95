/*
 * Writes and recognises ISO 8601 times and counts the seconds left until a moment.
 */
#include "time_text.h"

#include <ctime>

#include <QRegularExpression>

namespace emulator {

std::string isoUtc(Clock::time_point time) {
    const auto since = time.time_since_epoch();
    // Rounding down, not towards zero, keeps the milliseconds positive before 1970: -0.25 s splits
    // into -1 s and 750 ms.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since - seconds);
    const std::time_t whole = seconds.count();
    std::tm parts{};
    gmtime_r(&whole, &parts);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03dZ", int(millis.count()));
    return std::string(text) + fraction;
}

bool isDateTimeText(const std::string& text) {
    // Anchored, so a date inside longer text does not match. Only the shape is tested, not the
    // ranges of the numbers.
    static const QRegularExpression kPattern(QRegularExpression::anchoredPattern(QStringLiteral(
        R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d{1,9})?)?(Z|[+-]\d{2}:?\d{2})?)")));
    return kPattern.match(QString::fromStdString(text)).hasMatch();
}

long long secondsUntil(Clock::time_point time, Clock::time_point now) {
    if (time <= now)
        return 0;
    // 1.2 s gives 2, so waiting that long does not end early.
    return std::chrono::ceil<std::chrono::seconds>(time - now).count();
}

} // namespace emulator
