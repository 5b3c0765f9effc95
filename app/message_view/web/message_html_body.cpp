#include "message_view/web/message_html_body.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brindle {

MessageHtmlBody::MessageHtmlBody(QWidget* parent)
    : QWidget(parent)
    , m_fallback(new QLabel(this)) {
    m_fallback->setTextFormat(Qt::PlainText);
    m_fallback->setWordWrap(true);
    m_fallback->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_fallback);
}

void MessageHtmlBody::setContent(const QString& html, const QString& fallbackText) {
    if (html == m_html && !m_fallback->text().isEmpty())
        return;
    m_html = html;
    const QString text = fallbackText.trimmed();
    m_fallback->setText(text.isEmpty() ? QStringLiteral("메일 본문을 표시할 수 없습니다.") : text);
}

} // namespace brindle
