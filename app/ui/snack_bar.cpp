#include "ui/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/kit_style.h"

namespace brindle {

namespace {

const QString kSnackBarKey = QStringLiteral("snack-bar");

FloatingNotice::Look snackBarLook() {
    FloatingNotice::Look look;
    look.fill = KitStyle::darkSurface();
    look.cornerRadius = 10;
    look.shadow = DropShadow::forElevation(6, QColor(0x03, 0x07, 0x12, 70));
    look.padding = QMargins(16, 12, 16, 12);
    look.maxWidth = 560;
    look.sideMargin = 16;
    look.bottomMargin = 16;
    look.rise = 10;
    look.entranceMs = 200;
    return look;
}

} // namespace

SnackBar* SnackBar::of(QWidget* context) {
    QWidget* window = context->window();
    if (auto* existing = window->findChild<SnackBar*>(kSnackBarKey, Qt::FindDirectChildrenOnly))
        return existing;
    return new SnackBar(window);
}

void SnackBar::showMessage(QWidget* context, const QString& text,
                           std::chrono::milliseconds duration) {
    of(context)->showText(text, duration);
}

SnackBar::SnackBar(QWidget* host)
    : FloatingNotice(host, snackBarLook())
    , m_text(new QLabel(this)) {
    setObjectName(kSnackBarKey);
    m_text->setObjectName(QStringLiteral("snack-bar-text"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setFont(KitStyle::font(14, QFont::Medium));
    m_text->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    contentLayout()->addWidget(m_text, 1);
}

void SnackBar::showText(const QString& text, std::chrono::milliseconds duration) {
    m_text->setText(text);
    present(duration);
}

QString SnackBar::text() const {
    return m_text->text();
}

} // namespace brindle
