/*
 * Runs the sanitising: parses the HTML, lets a writer produce the reduced markup and converts that
 * back to a string. The sanitizer holds the origin and the inline image matchers, and the writer
 * calls back into it to resolve images, so setInlineImages has to come before sanitize.
 */
#include "message_view/mail_html_sanitizer.h"

#include "base/build_settings.h"
#include "message_view/mail_html_writer.h"
#include "message_view/parsed_mail_html.h"

namespace brindle {

MailHtmlSanitizer::MailHtmlSanitizer(QString webMailOrigin)
    : m_origin(std::move(webMailOrigin)) {
    while (m_origin.endsWith(u'/'))
        m_origin.chop(1);
}

void MailHtmlSanitizer::setInlineImages(const QList<InlineImage>& images) {
    m_images.clear();
    for (const InlineImage& image : images) {
        // Whole addresses only: "cid:img1" is not part of "cid:img10".
        const QString id = QRegularExpression::escape(image.contentId);
        // The id matches bare, in angle brackets or with these percent-encoded: "cid:<img1>" and
        // "cid:%3Cimg1%3E" both find "img1".
        m_images.append({QRegularExpression(
                             QRegularExpression::anchoredPattern(QStringLiteral("cid:(?:%3C|<)?") +
                                                                 id + QStringLiteral("(?:%3E|>)?")),
                             QRegularExpression::CaseInsensitiveOption),
                         image.contentLocation, image.dataUrl});
    }
}

QString MailHtmlSanitizer::resolveImage(const QString& url) const {
    const QString address = url.trimmed();
    // The first matching image wins. Content-IDs ignore case, locations must match exactly, and
    // without a match the address comes back untrimmed.
    for (const Resolver& image : m_images) {
        if (image.contentId.match(address).hasMatch() ||
            (!image.contentLocation.isEmpty() && address == image.contentLocation))
            return image.dataUrl;
    }
    return url;
}

QString MailHtmlSanitizer::sanitize(const QString& html) const {
    if (html.isEmpty())
        return html;
    const ParsedMailHtml parsed(html);
    // A new writer for each call, as it gathers output and state in its members.
    return QString::fromUtf8(MailHtmlWriter(*this).write(parsed.document()));
}

QString mailWebOrigin() {
    return BuildSettings::apiBaseUrl();
}

QString sanitizeMailHtml(const QString& html) {
    return MailHtmlSanitizer(mailWebOrigin()).sanitize(html);
}

} // namespace brindle
