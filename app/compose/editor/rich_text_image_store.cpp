/*
 * Keeps two separate tables of images, embeds under generated names and fetched ones under their
 * address, so clearing the embeds leaves the fetched ones in place. Lookups hand out pointers into
 * these tables, and such a pointer may not be kept across a later insert or clear.
 */
#include "compose/editor/rich_text_image_store.h"

namespace brindle {

QString RichTextImageStore::embedName(int serial, int index) {
    return QStringLiteral("cid:brindle-embed-%1-%2").arg(serial).arg(index);
}

void RichTextImageStore::insert(const QString& name, RichTextImage image) {
    m_embeds.insert(name, std::move(image));
}

const RichTextImage* RichTextImageStore::find(const QString& name) const {
    const auto it = m_embeds.constFind(name);
    return it == m_embeds.cend() ? nullptr : &*it;
}

QString RichTextImageStore::dataUrl(const QString& name) const {
    const RichTextImage* image = find(name);
    if (!image)
        return {};
    return QStringLiteral("data:") + image->mimeType + QStringLiteral(";base64,") +
           QString::fromLatin1(image->bytes.toBase64());
}

void RichTextImageStore::insertRemote(const QString& url, QImage display) {
    m_remote.insert(url, std::move(display));
}

const QImage* RichTextImageStore::findRemote(const QString& url) const {
    const auto it = m_remote.constFind(url);
    return it == m_remote.cend() ? nullptr : &*it;
}

// A name that is gone, for instance after clearEmbeds, is ignored rather than added, so a late
// repaint copy cannot create an embed without bytes.
void RichTextImageStore::setDisplay(const QString& name, QImage display) {
    const auto it = m_embeds.find(name);
    if (it != m_embeds.end())
        it->display = std::move(display);
}

} // namespace brindle
