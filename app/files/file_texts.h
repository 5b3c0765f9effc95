#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include "api/files_api.h"

namespace brindle {

// The drawer's upload limit per file: 25 MiB.
inline constexpr qint64 kMaxFileUploadBytes = 26'214'400;

// "1.5 KB", "10 KB", "5.0 MB", "10.0 GB": one decimal below ten of a unit.
QString formatStorageSize(qint64 bytes);
// The content type sent with an upload, from the name's extension.
QString fileMimeTypeForName(const QString& name);
// Up to five letters and digits of the extension in upper case, else "FILE".
QString fileTypeBadge(const QString& name);
// The Korean source text of where the file came from.
QString fileSourceLabel(const StoredFileInfo& file);
// "2025. 1. 2. 오후 3:04" in the given zone; "날짜 정보 없음" without a date.
QString formatFileDate(const std::optional<QDateTime>& value,
                       const QTimeZone& zone = QTimeZone::systemTimeZone());

// The old page's files in order, each replaced in place by a new one with its id, then
// the new page's other files; everything else from the new page.
FilePage mergeFilePages(const FilePage& older, const FilePage& newer);

// The image scale after one wheel notch: down (0 or more) zooms out, up zooms in, by 0.2
// within 1.0 to 5.0.
double zoomScaleAfterWheel(double scale, double verticalDelta);
// The position one step away, or none past either end.
std::optional<int> adjacentFileIndex(int current, int step, int count);

} // namespace brindle
