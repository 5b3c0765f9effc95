#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

namespace brindle {

// Mail HTML reduced to what can only be shown: an allow-list of elements and
// attributes over a real HTML parser, safe addresses and CSS, written out anew. The
// input is parsed within the bounds of ParsedMailHtml. Keeps the mail-specific rewrites:
// image addresses made absolute, spacer rows turned into plain gaps, and images that the
// message carries (by Content-ID or Content-Location) as data URLs.
class MailHtmlSanitizer {
public:
    // An image part that the HTML may name by Content-ID or Content-Location.
    struct InlineImage {
        QString contentId;
        QString contentLocation;
        QString dataUrl;
    };

    explicit MailHtmlSanitizer(QString webMailOrigin);

    void setInlineImages(const QList<InlineImage>& images);
    QString sanitize(const QString& html) const;
    // An image address with the message's own images put in.
    QString resolveImage(const QString& url) const;
    const QString& webMailOrigin() const { return m_origin; }

private:
    struct Resolver {
        QRegularExpression contentId;
        QString contentLocation;
        QString dataUrl;
    };

    QString m_origin;
    QList<Resolver> m_images;
};

// The web mail origin, a build setting, as the base of root-relative addresses.
QString mailWebOrigin();
QString sanitizeMailHtml(const QString& html);

} // namespace brindle
