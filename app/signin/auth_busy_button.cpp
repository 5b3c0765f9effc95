#include "signin/auth_busy_button.h"

#include <QEvent>
#include <QHBoxLayout>

#include "i18n/translate.h"
#include "ui/circular_progress_indicator.h"

namespace brindle {

AuthBusyButton::AuthBusyButton(const QString& korean, int height, QWidget* parent)
    : QPushButton(parent)
    , m_korean(korean)
    , m_progress(new CircularProgressIndicator(this)) {
    setMinimumHeight(height);
    setCursor(Qt::PointingHandCursor);
    setColours(QColor(0x2F, 0x6D, 0xF6), QColor(0x7F, 0xA6, 0xF8));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_progress->setFixedSize(22, 22);
    m_progress->hide();
    layout->addWidget(m_progress, 0, Qt::AlignCenter);
    retranslate();
}

void AuthBusyButton::setColours(const QColor& fill, const QColor& disabledFill) {
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                 " border-radius: 10px; font-size: 15px; font-weight: 700;"
                                 " padding: 0 14px; }"
                                 " QPushButton:disabled { background: %2; }")
                      .arg(fill.name(), disabledFill.name()));
}

void AuthBusyButton::setKoreanText(const QString& korean) {
    m_korean = korean;
    retranslate();
}

bool AuthBusyButton::isBusy() const {
    return !m_progress->isHidden();
}

void AuthBusyButton::setBusy(bool busy) {
    m_progress->setVisible(busy);
    retranslate();
}

void AuthBusyButton::retranslate() {
    setText(isBusy() ? QString() : translate(this, m_korean));
}

void AuthBusyButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        retranslate();
}

} // namespace brindle
