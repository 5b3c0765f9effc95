#include "message_view/mail_html_sanitizer.h"

#include <gumbo.h>

#include "base/build_settings.h"
#include "message_view/html_nesting_limiter.h"
#include "message_view/mail_html_writer.h"

namespace brindle {

namespace {

// Cuts UTF-8 text to at most `size` bytes without splitting a character.
QByteArray cutUtf8(QByteArray text, qsizetype size) {
    if (text.size() <= size)
        return text;
    while (size > 0 && (uchar(text[size]) & 0xC0) == 0x80)
        --size;
    text.truncate(size);
    return text;
}

} // namespace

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
        m_images.append({QRegularExpression(
                             QRegularExpression::anchoredPattern(QStringLiteral("cid:(?:%3C|<)?") +
                                                                 id + QStringLiteral("(?:%3E|>)?")),
                             QRegularExpression::CaseInsensitiveOption),
                         image.contentLocation, image.dataUrl});
    }
}

QString MailHtmlSanitizer::resolveImage(const QString& url) const {
    const QString address = url.trimmed();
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
    const QByteArray text = cutUtf8(html.toUtf8(), kMaxInputBytes);
    const QByteArray bounded = HtmlNestingLimiter::limit(text, {kMaxDepth, kMaxClones});
    GumboOptions options = kGumboDefaultOptions;
    // Each recorded parse error copies the open elements: quadratic on unclosed tags.
    options.max_errors = 0;
    GumboOutput* output =
        gumbo_parse_with_options(&options, bounded.constData(), size_t(bounded.size()));
    QByteArray written = MailHtmlWriter(*this).write(output->document);
    gumbo_destroy_output(&options, output);
    return QString::fromUtf8(written);
}

QString mailWebOrigin() {
    return BuildSettings::apiBaseUrl();
}

QString sanitizeMailHtml(const QString& html) {
    return MailHtmlSanitizer(mailWebOrigin()).sanitize(html);
}

} // namespace brindle
