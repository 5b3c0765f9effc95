/*
 * Looks up a MIME type by the lower-cased text after the last dot of a file name; the file's
 * content plays no part. The table is built once, on the first call.
 */
#include "compose/views/compose_mime_type.h"

#include <QHash>

namespace brindle {

QString composeMimeTypeForName(const QString& fileName) {
    static const QHash<QString, QString> types{
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("doc"), QStringLiteral("application/msword")},
        {QStringLiteral("docx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
        {QStringLiteral("xls"), QStringLiteral("application/vnd.ms-excel")},
        {QStringLiteral("xlsx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        {QStringLiteral("zip"), QStringLiteral("application/zip")},
        {QStringLiteral("txt"), QStringLiteral("text/plain")},
    };
    // A name without a dot is its own extension.
    const QString extension = fileName.mid(fileName.lastIndexOf(u'.') + 1).toLower();
    // "Report.PDF" gives "pdf" and so application/pdf. "data.tar.gz" gives "gz", which isn't in
    // the table, and a name ending in a dot gives an empty extension; both get the general binary
    // type.
    return types.value(extension, QStringLiteral("application/octet-stream"));
}

} // namespace brindle
