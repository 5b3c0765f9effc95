#include "ui/toast_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "ui/glyph_view.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

const QColor kErrorIcon(0xFF, 0xA2, 0xA2);
const QColor kSuccessIcon(0x8C, 0xE6, 0xB1);
const QString kUndoText = QStringLiteral("실행 취소");

FloatingNotice::Look toastLook() {
    FloatingNotice::Look look;
    look.fill = QColor(0x0E, 0x12, 0x1A, 242);
    look.cornerRadius = 16;
    look.shadow = {QColor(0x03, 0x07, 0x12, 87), 36, QPointF(0, 14)};
    look.padding = QMargins(16, 14, 16, 14);
    look.maxWidth = 520;
    look.sideMargin = 16;
    look.bottomMargin = 24;
    look.rise = 14;
    look.entranceMs = 220;
    return look;
}

} // namespace

ToastView::ToastView(QWidget* host)
    : FloatingNotice(host, toastLook())
    , m_icon(new GlyphView(Glyph::success, 20, kSuccessIcon, this))
    , m_text(new TranslatedText(QString(), this))
    , m_undoButton(new QPushButton(this)) {
    setObjectName(QStringLiteral("notice-toast"));
    m_text->setObjectName(QStringLiteral("notice-toast-text"));
    m_text->setWordWrap(true);
    m_text->setFont(KitStyle::font(14, QFont::Medium));
    m_text->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_undoButton->setObjectName(QStringLiteral("notice-toast-undo"));
    m_undoButton->setFlat(true);
    m_undoButton->setCursor(Qt::PointingHandCursor);
    m_undoButton->setFont(KitStyle::font(14, QFont::Bold));
    m_undoButton->setStyleSheet(QStringLiteral(
        "QPushButton { color: #71A0FF; background: transparent; border: none; padding: 0; }"));
    m_undoButton->setText(translate(this, kUndoText));
    connect(m_undoButton, &QPushButton::clicked, this, &ToastView::undo);

    QHBoxLayout* row = contentLayout();
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addSpacing(10);
    row->addWidget(m_text, 1);
    row->addSpacing(12);
    row->addWidget(m_undoButton, 0, Qt::AlignVCenter);
}

void ToastView::showNotice(const QString& message, bool isError, std::function<void()> undo,
                           std::function<void()> onClose) {
    m_isError = isError;
    m_undo = std::move(undo);
    m_onClose = std::move(onClose);
    m_icon->setGlyph(isError ? Glyph::error : Glyph::success);
    m_icon->setColor(isError ? kErrorIcon : kSuccessIcon);
    m_text->setKoreanText(message);
    m_undoButton->setVisible(static_cast<bool>(m_undo));
    // The spacing before the button goes with it.
    contentLayout()->itemAt(3)->spacerItem()->changeSize(m_undo ? 12 : 0, 0);
    contentLayout()->invalidate();
    present(m_undo ? kUndoTime : kNoticeTime);
}

void ToastView::follow(const std::optional<QString>& error, const std::optional<QString>& notice,
                       bool undoAvailable, std::function<void()> undo,
                       std::function<void()> dropUndoOffer, std::function<void()> clearTexts) {
    const std::optional<QString> text = error ? error : notice;
    if (!text) {
        m_lastFollowed.reset();
        return;
    }
    // Notifications before the texts are cleared bring the same text again.
    if (text == m_lastFollowed)
        return;
    m_lastFollowed = text;
    const bool isError = error.has_value();
    const bool offerUndo = !isError && undoAvailable;
    QTimer::singleShot(0, this,
                       [this, message = *text, isError, offerUndo, undo = std::move(undo),
                        dropUndoOffer = std::move(dropUndoOffer),
                        clearTexts = std::move(clearTexts)] {
                           if (!parentWidget() || !parentWidget()->isVisible())
                               return;
                           showNotice(message, isError, offerUndo ? undo : nullptr,
                                      offerUndo ? dropUndoOffer : nullptr);
                           if (clearTexts)
                               clearTexts();
                       });
}

QString ToastView::message() const {
    return m_text->koreanText();
}

void ToastView::timeUp() {
    endWith(m_onClose);
}

void ToastView::changeEvent(QEvent* event) {
    FloatingNotice::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        m_undoButton->setText(translate(this, kUndoText));
}

void ToastView::undo() {
    endWith(m_undo);
}

void ToastView::endWith(std::function<void()> action) {
    // The action may show the next toast, so this one is cleared first.
    m_undo = {};
    m_onClose = {};
    dismiss();
    if (action)
        action();
}

} // namespace brindle
