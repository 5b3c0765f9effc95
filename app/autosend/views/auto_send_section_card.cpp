#include "autosend/views/auto_send_section_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "i18n/translated_text.h"
#include "ui/kit_style.h"

namespace brindle {

AutoSendSectionCard::AutoSendSectionCard(const QString& title, const QString& subtitle,
                                         QWidget* child, QWidget* trailing, QWidget* parent)
    : QWidget(parent) {
    // Scroll areas and fields inside take the card's white for their ground.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 18);
    layout->setSpacing(12);
    if (!title.isEmpty()) {
        m_header = new QWidget(this);
        auto* row = new QHBoxLayout(m_header);
        row->setContentsMargins(0, 0, 0, 0);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(3);
        auto* titleText = new TranslatedText(title, m_header);
        titleText->setObjectName(QStringLiteral("auto-send-card-title"));
        titleText->setFont(KitStyle::font(16, QFont::Bold));
        texts->addWidget(titleText);
        if (!subtitle.isEmpty()) {
            auto* subtitleText = new TranslatedText(subtitle, m_header);
            subtitleText->setObjectName(QStringLiteral("auto-send-card-subtitle"));
            subtitleText->setFont(KitStyle::font(12));
            subtitleText->setWordWrap(true);
            QPalette grey = subtitleText->palette();
            grey.setColor(QPalette::WindowText, KitStyle::mutedText());
            subtitleText->setPalette(grey);
            texts->addWidget(subtitleText);
        }
        row->addLayout(texts, 1);
        if (trailing)
            row->addWidget(trailing, 0, Qt::AlignVCenter);
        layout->addWidget(m_header);
    } else if (trailing) {
        trailing->hide();
    }
    layout->addWidget(child);
}

void AutoSendSectionCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(frame, Qt::white);
    painter.setPen(KitStyle::outline());
    painter.drawPath(frame);
}

} // namespace brindle
