#pragma once

#include <utility>

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include "compose/editor/rich_text_image_store.h"

namespace brindle {

// HTML made ready for the document on a worker thread: its data: images decoded and
// named, so that the UI thread only parses small markup.
struct PreparedRichText {
    QString html;
    QList<std::pair<QString, RichTextImage>> images;
};

class RichTextImport {
public:
    // Pasted images and data: images above this are refused.
    static constexpr qsizetype kMaxImageBytes = 10 * 1024 * 1024;

    // The image to paint, no wider than `maxWidth` (0: as it is); null when the bytes are
    // no image. `size` gets the image's own size.
    static QImage decodeForDisplay(const QByteArray& bytes, int maxWidth, QSize* size = nullptr);

    // Takes the data: images out under the names of `serial`; with `sanitize` (a paste),
    // only those within the limit, and then runs what is left through the mail sanitiser
    // (the images first, since the sanitiser cuts long input). Images whose data does not
    // decode stay as they were, for the editor to drop.
    static PreparedRichText prepare(const QString& html, bool sanitize, int serial, int maxWidth);
};

} // namespace brindle
