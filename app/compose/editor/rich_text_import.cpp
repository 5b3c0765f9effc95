/*
 * Turns HTML into markup that names its images briefly, plus the list of those images for the
 * caller to store under the same names. The data: images are cut out and decoded first; for a
 * paste, other image addresses are then filtered and the result goes through the sanitiser. The
 * regular expressions are kept one per thread, so calls on different threads share no state.
 */
#include "compose/editor/rich_text_import.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>

#include "message_view/mail_html_sanitizer.h"

namespace brindle {

namespace {

// The sanitiser would read a relative image address against the web mail's origin;
// pasted from elsewhere, it names nothing of ours.
QString withoutRelativeImages(const QString& html) {
    // The value may be in double quotes, in single quotes or bare. Only one of the last three
    // groups matches at a time, so joining them gives the value.
    thread_local const QRegularExpression source(
        QStringLiteral("(<img\\b[^>]*?\\bsrc\\s*=\\s*)(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    auto match = source.globalMatch(html);
    while (match.hasNext()) {
        const QRegularExpressionMatch found = match.next();
        // Attribute text, its entities left as they are.
        const QString value = (found.captured(2) + found.captured(3) + found.captured(4)).trimmed();
        const bool absolute = value.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
                              value.startsWith(QLatin1String("cid:brindle-embed-"));
        out += QStringView(html).mid(last, found.capturedStart() - last);
        // The output is put in double quotes, so a double quote taken from a single-quoted value
        // has to become an entity or it would end the attribute early.
        out += found.captured(1) +
               (absolute ? QStringLiteral("\"") +
                               QString(value).replace(u'"', QStringLiteral("&quot;")) + u'"'
                         : QStringLiteral("\"\""));
        last = found.capturedEnd();
    }
    out += QStringView(html).mid(last);
    return out;
}

} // namespace

QImage RichTextImport::decodeForDisplay(const QByteArray& bytes, int maxWidth, QSize* size) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Asked for before decoding, because a scaled size must be set before read(). Some formats
    // report none; the size is then taken from the decoded image.
    const QSize own = reader.size();
    if (size)
        *size = own;
    // With a limit of 400, an image of 1600x900 is read as 400x225. The product is formed in 64
    // bits, and the height stays at least 1 for very flat images.
    if (maxWidth > 0 && own.isValid() && own.width() > maxWidth)
        reader.setScaledSize(
            QSize(maxWidth, std::max(1, int(qint64(own.height()) * maxWidth / own.width()))));
    QImage image = reader.read();
    if (size && !own.isValid())
        *size = image.size();
    return image;
}

PreparedRichText RichTextImport::prepare(const QString& html, bool sanitize, int serial,
                                         int maxWidth) {
    thread_local const QRegularExpression dataImage(
        QStringLiteral("src\\s*=\\s*([\"'])data:(image/[^;\"',]+);base64,([^\"']+)\\1"),
        QRegularExpression::CaseInsensitiveOption);
    PreparedRichText prepared;
    QString& out = prepared.html;
    out.reserve(std::min<qsizetype>(html.size(), 1 << 20));
    qsizetype last = 0;
    auto match = dataImage.globalMatch(html);
    while (match.hasNext()) {
        const QRegularExpressionMatch found = match.next();
        QByteArray base64 = found.capturedView(3).toLatin1();
        // Wrapped base64 is common in HTML, but the strict decoding below would refuse the line
        // breaks.
        base64.replace(' ', QByteArray()).replace('\n', QByteArray()).replace('\r', QByteArray());
        // A match skipped here leaves `last` alone, so its text is copied unchanged with the next
        // stretch.
        const auto decoded =
            QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        // A draft keeps what it holds; a paste takes what an image pick would.
        if (!decoded || (sanitize && decoded.decoded.size() > kMaxImageBytes))
            continue;
        RichTextImage image{.bytes = decoded.decoded, .mimeType = found.captured(2).toLower()};
        // One that Qt cannot show still goes out as it came.
        image.display = decodeForDisplay(image.bytes, maxWidth, &image.size);
        // Only images that are kept count: with serial 3, the second one kept becomes
        // cid:brindle-embed-3-1 even if others were skipped before it.
        const QString name = RichTextImageStore::embedName(serial, int(prepared.images.size()));
        out += QStringView(html).mid(last, found.capturedStart() - last);
        out += QStringLiteral("src=\"") + name + u'"';
        last = found.capturedEnd();
        prepared.images.append({name, std::move(image)});
    }
    out += QStringView(html).mid(last);
    if (sanitize)
        out = sanitizeMailHtml(withoutRelativeImages(out));
    return prepared;
}

} // namespace brindle
