/*
 * Paints the mail mark directly and leaves the name to a child label placed to its right.
 * sizeHint, paintEvent and resizeEvent all work from the same image size and gap, so a change to
 * one of them has to be carried into the others. Going icon-only hides the label and narrows the
 * hint, and the surrounding layout then gives the widget its new size.
 */
#include "mailbox/views/app_logo.h"

#include <QPainter>

#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/icon.h"
#include "ui/kit_style.h"

namespace brindle {

AppLogo::AppLogo(int imageSize, int textSize, int gap, QWidget* parent)
    : QWidget(parent)
    , m_name(new TranslatedText(QStringLiteral("Brindle"), this))
    , m_imageSize(imageSize)
    , m_gap(gap) {
    setObjectName(QStringLiteral("app-logo"));
    setAccessibleName(QStringLiteral("Brindle"));
    QFont font = KitStyle::font(textSize, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -1.2);
    m_name->setFont(font);
    QPalette palette = m_name->palette();
    palette.setColor(QPalette::WindowText, AppTheme::accent());
    m_name->setPalette(palette);
    // Mouse events on the name go to the logo itself, so mark and name behave as one surface.
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_name->setAccessibleName(QStringLiteral("Brindle"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AppLogo::setIconOnly(bool iconOnly) {
    if (m_iconOnly == iconOnly)
        return;
    m_iconOnly = iconOnly;
    m_name->setVisible(!iconOnly);
    updateGeometry();
    update();
}

// The name's height counts even when it is hidden, so switching to icon-only changes the width but
// never the height.
QSize AppLogo::sizeHint() const {
    const QSize name = m_name->sizeHint();
    const int height = std::max(m_imageSize, name.height());
    if (m_iconOnly)
        return {m_imageSize, height};
    return {m_imageSize + m_gap + name.width(), height};
}

void AppLogo::paintEvent(QPaintEvent*) {
    // The mark is drawn, not read from an image file: it stays sharp at any scale.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF mark(0, (height() - m_imageSize) / 2.0, m_imageSize, m_imageSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::accent());
    painter.drawRoundedRect(mark, m_imageSize * 0.28, m_imageSize * 0.28);
    // The glyph is inset by 18% on each side and fills the middle 64%: a 50 pixel mark leaves 9
    // around a 32 pixel glyph.
    Icon::paint(painter,
                mark.adjusted(m_imageSize * 0.18, m_imageSize * 0.18, -m_imageSize * 0.18,
                              -m_imageSize * 0.18),
                Glyph::mail, Qt::white);
}

void AppLogo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize name = m_name->sizeHint();
    m_name->setGeometry(m_imageSize + m_gap, (height() - name.height()) / 2, name.width(),
                        name.height());
}

} // namespace brindle
