/*
 * Pure helpers that turn stored file data into display text and hold the small calculations for
 * paging, zooming and stepping through files. They keep no state apart from constant lookup
 * tables, and each result depends on the arguments alone. Name-based helpers look at the extension
 * and never at the content. Some labels are returned as Korean source text, which the caller
 * translates.
 */
#include "files/file_texts.h"

#include <algorithm>
#include <memory>

#include <QHash>
#include <QRegularExpression>

#include "i18n/date_formatting.h"

namespace brindle {

namespace {

// The unit is a double, so the division keeps its fraction: 1536 / 1024.0 gives "1.5 KB".
QString scaled(qint64 bytes, double unit, bool oneDecimal, const char* suffix) {
    return QString::number(bytes / unit, 'f', oneDecimal ? 1 : 0) + QLatin1String(suffix);
}

} // namespace

QString formatStorageSize(qint64 bytes) {
    constexpr qint64 kKb = 1024;
    constexpr qint64 kMb = kKb * 1024;
    constexpr qint64 kGb = kMb * 1024;
    if (bytes < kKb)
        return QString::number(bytes) + QStringLiteral(" B");
    // The decimal is decided on the byte count before rounding: 5120 bytes give "5.0 KB", 20480
    // give "20 KB". Gigabytes always keep one.
    if (bytes < kMb)
        return scaled(bytes, kKb, bytes < 10 * kKb, " KB");
    if (bytes < kGb)
        return scaled(bytes, kMb, bytes < 10 * kMb, " MB");
    return scaled(bytes, kGb, true, " GB");
}

QString fileMimeTypeForName(const QString& name) {
    static const QHash<QString, QString> types{
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
        {QStringLiteral("svg"), QStringLiteral("image/svg+xml")},
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("txt"), QStringLiteral("text/plain")},
        {QStringLiteral("csv"), QStringLiteral("text/csv")},
        {QStringLiteral("html"), QStringLiteral("text/html")},
        {QStringLiteral("htm"), QStringLiteral("text/html")},
        {QStringLiteral("zip"), QStringLiteral("application/zip")},
    };
    // Takes what follows the last dot, in lower case to match the table keys: "Scan.PDF" finds
    // "pdf". Unknown extensions get the generic binary type.
    const QString extension = name.section(u'.', -1).toLower();
    return types.value(extension, QStringLiteral("application/octet-stream"));
}

QString fileTypeBadge(const QString& name) {
    // Without a dot section() returns the whole name, so "README" would otherwise become the badge
    // "READM".
    if (!name.contains(u'.'))
        return QStringLiteral("FILE");
    QString badge = name.section(u'.', -1);
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9]"));
    // Stripping comes before the cut, so the five places go to characters that are shown: "a.jp-g"
    // gives "JPG". A name ending in a dot leaves nothing and gets "FILE".
    badge.remove(other);
    return badge.isEmpty() ? QStringLiteral("FILE") : badge.left(5).toUpper();
}

QString fileSourceLabel(const StoredFileInfo& file) {
    return file.direction == QLatin1String("uploaded") ? QStringLiteral("직접 업로드")
                                                       : QStringLiteral("보관 파일");
}

QString formatFileDate(const std::optional<QDateTime>& value, const QTimeZone& zone) {
    if (!value || !value->isValid())
        return QStringLiteral("날짜 정보 없음");
    // Converted to the zone first because the pattern prints the value's own clock time.
    return formatDatePattern(value->toTimeZone(zone), QStringLiteral("yyyy. M. d. a h:mm"),
                             QStringLiteral("ko"));
}

FilePage mergeFilePages(const FilePage& older, const FilePage& newer) {
    QList<StoredFileInfo> items = older.items;
    // Index by id, so each new file is matched without searching the list. Merging a, b, c with a
    // newer c and d gives a, b, the newer c, d.
    QHash<QString, qsizetype> positions;
    for (qsizetype i = 0; i < items.size(); ++i)
        positions.insert(items[i].id, i);
    for (const StoredFileInfo& file : newer.items) {
        const auto found = positions.constFind(file.id);
        if (found != positions.cend()) {
            items[*found] = file;
        } else {
            // Recorded before the append, when size() is still the new item's position. An id
            // repeated within the new page then replaces its first copy.
            positions.insert(file.id, items.size());
            items.append(file);
        }
    }
    // Built from the newer page, so its other fields win over the older ones.
    return newer.withItems(std::move(items));
}

double zoomScaleAfterWheel(double scale, double verticalDelta) {
    const double step = verticalDelta >= 0 ? -0.2 : 0.2;
    // Rounded to the step's grid so that 25 notches do not drift off 5.0.
    const double next = std::round((scale + step) * 10.0) / 10.0;
    // At the limits a notch has no effect: 5.0 zoomed in gives 5.2 and is clamped back to 5.0.
    return std::clamp(next, 1.0, 5.0);
}

std::optional<int> adjacentFileIndex(int current, int step, int count) {
    const int target = current + step;
    // With a count of 0 every target fails one of the two tests, so the result is none.
    if (target < 0 || target >= count)
        return std::nullopt;
    return target;
}

} // namespace brindle
