#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

namespace brindle {

// One image that the document holds itself: the bytes as they go out, their type, and
// the copy the editor paints, scaled down to the width it had when decoded.
struct RichTextImage {
    QByteArray bytes;
    QString mimeType;
    QSize size;
    QImage display;
};

// The editor's images by the short names that the document uses in their place, so that
// the document never carries a data: URL (which Qt would decode on the UI thread), and
// the https images that the editor fetched, by their address.
class RichTextImageStore {
public:
    // "cid:brindle-embed-<serial>-<index>": a Content-ID survives the sanitiser, and no
    // message part carries one of ours.
    static QString embedName(int serial, int index);

    void insert(const QString& name, RichTextImage image);
    // Before a new document: the old one's embeds go.
    void clearEmbeds() { m_embeds.clear(); }
    const RichTextImage* find(const QString& name) const;
    // The data: URL of an embed; empty for a name the store does not hold.
    QString dataUrl(const QString& name) const;

    void insertRemote(const QString& url, QImage display);
    const QImage* findRemote(const QString& url) const;

    // Replaces the painted copy, after a change of the editor's width.
    void setDisplay(const QString& name, QImage display);
    QList<QString> embedNames() const { return m_embeds.keys(); }

private:
    QHash<QString, RichTextImage> m_embeds;
    QHash<QString, QImage> m_remote;
};

} // namespace brindle
