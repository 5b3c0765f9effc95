/*
 * Keeps one body view in a layout without margins, creates it for the first body, and reuses it
 * until it fails.
 */
#include "message_view/web/message_html_body.h"

#include <QVBoxLayout>

namespace brindle {

MessageHtmlBody::MessageHtmlBody(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("message-html-body"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void MessageHtmlBody::setLinkOpener(MailLinkOpener opener) {
    m_opener = std::move(opener);
    if (m_view)
        m_view->setLinkOpener(m_opener);
}

void MessageHtmlBody::setContent(const QString& html, const QString& fallbackText) {
    // The view has to exist for this shortcut: a first body that is empty equals the initial
    // m_html but still needs its view.
    if (m_view && html == m_html)
        return;
    m_html = html;
    if (!m_view || m_view->isFailed()) {
        // A failed view cannot recover, so a new one takes its place; on the first body the
        // pointer is null and the delete does nothing.
        delete m_view;
        m_view = new MailBodyView(fallbackText, m_opener, this);
        layout()->addWidget(m_view);
    } else {
        m_view->setFallbackText(fallbackText);
    }
    m_view->setHtml(html);
}

} // namespace brindle
