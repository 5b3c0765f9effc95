/*
 * Two views that stand in for the rows when there are none. The skeleton paints its shapes
 * straight onto itself at a fixed row height, while the empty view is built from child widgets
 * that a layout holds in the middle.
 */
#include "mailbox/views/mail_list_placeholders.h"

#include <QPainter>
#include <QVBoxLayout>

#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/glyph_view.h"
#include "ui/kit_style.h"

namespace brindle {

MailListSkeleton::MailListSkeleton(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mail-list-skeleton"));
}

void MailListSkeleton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    const QColor grey(0xEC, 0xF0, 0xF5);
    constexpr int kPadding = 16;
    for (int row = 0; row < kRows; ++row) {
        const int top = row * kRowHeight;
        painter.fillRect(QRect(0, top + kRowHeight - 1, width(), 1), AppTheme::divider());
        painter.setPen(Qt::NoPen);
        painter.setBrush(grey);
        painter.drawEllipse(QRect(kPadding, top + kPadding, 38, 38));
        // Text starts at 16 + 38 + 12 = 66, so a width of 400 leaves 318; below 82 it is clamped
        // to 0.
        const int left = kPadding + 38 + 12;
        const int full = std::max(0, width() - left - kPadding);
        const int bars[][2] = {{120, 10}, {full, 10}, {210, 8}};
        int y = top + kPadding;
        for (int bar = 0; bar < 3; ++bar) {
            // Bars narrow with the view: with 150 left, the 210 one becomes 150.
            painter.drawRoundedRect(QRect(left, y, std::min(bars[bar][0], full), bars[bar][1]), 4,
                                    4);
            // The bars start 16, 36 and 54 below the row's top, and the last ends at 62 of 92.
            y += bars[bar][1] + (bar == 0 ? 10 : 8);
        }
    }
}

MailListEmptyView::MailListEmptyView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mail-list-empty"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    // Equal stretches above and below centre the pair vertically.
    layout->addStretch(1);
    layout->addWidget(new GlyphView(Glyph::mail, 44, KitStyle::disabledText(), this), 0,
                      Qt::AlignHCenter);
    auto* text = new TranslatedText(QStringLiteral("표시할 메일이 없습니다."), this);
    text->setFont(KitStyle::font(14));
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, KitStyle::mutedText());
    text->setPalette(palette);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

} // namespace brindle
