/*
 * Builds the compose title bar and keeps its buttons in step with a running send or save.
 * setSending() and setBusy() only store state and then call refresh(), which derives every
 * button's look from the stored flags. Width is handled apart from that: each resize runs
 * fitToWidth(), which picks the bar's height and side insets. Clicks go straight to the callbacks
 * given at construction.
 */
#include "compose/views/compose_window_frame.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/circular_progress_indicator.h"
#include "ui/glyph_view.h"
#include "ui/icon.h"
#include "ui/kit_style.h"
#include "ui/translated_button.h"

namespace brindle {

// `editingDraft` only picks the title. Each callback is moved into its click handler and may be
// empty, in which case the click does nothing.
ComposeWindowFrame::ComposeWindowFrame(bool editingDraft, std::function<void()> onSend,
                                       std::function<void()> onSave, std::function<void()> onClose,
                                       QWidget* parent)
    : QWidget(parent)
    , m_title(new TranslatedText(
          editingDraft ? QStringLiteral("임시메일 수정") : QStringLiteral("새 메일 작성"), this))
    , m_save(new TranslatedButton(QStringLiteral("임시 저장"), this))
    , m_send(new QPushButton(this))
    , m_sendIcon(new GlyphView(Glyph::send, 16, Qt::white, m_send))
    , m_spinner(new CircularProgressIndicator(m_send))
    , m_sendLabel(new QLabel(m_send))
    , m_close(new QToolButton(this)) {
    setObjectName(QStringLiteral("compose-title-bar"));
    m_title->setObjectName(QStringLiteral("compose-title"));
    m_title->setFont(KitStyle::font(17, QFont::Bold));
    // Cutting the title short, down to 40 pixels, leaves the buttons their room in a narrow
    // window.
    m_title->setOverflow(TranslatedText::Overflow::ellipsis);
    m_title->setMinimumWidth(40);

    m_save->setObjectName(QStringLiteral("compose-save"));
    m_save->setFlat(true);
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; padding: 6px 10px; color: #2f6df6; font-weight: 600; }"
        "QPushButton:hover { background: #edf4ff; border-radius: 8px; }"
        "QPushButton:disabled { color: #b0bacb; }"));

    m_send->setObjectName(QStringLiteral("compose-send"));
    m_send->setCursor(Qt::PointingHandCursor);
    m_send->setMinimumHeight(34);
    m_send->setStyleSheet(
        QStringLiteral("QPushButton { background: #2f6df6; border: none; border-radius: 8px; }"
                       "QPushButton:hover { background: #2a62de; }"
                       "QPushButton:disabled { background: #c9dafd; }"));
    m_sendLabel->setObjectName(QStringLiteral("compose-send-label"));
    m_sendLabel->setTextFormat(Qt::PlainText);
    m_sendLabel->setFont(KitStyle::font(14, QFont::DemiBold));
    m_sendLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // The label, icon and spinner lie on top of the send button, so they must let mouse events
    // through for it to get its hover and clicks.
    m_sendLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_sendIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_spinner->setFixedSize(16, 16);
    auto* sendLayout = new QHBoxLayout(m_send);
    sendLayout->setContentsMargins(14, 0, 16, 0);
    sendLayout->setSpacing(6);
    sendLayout->addWidget(m_sendIcon);
    sendLayout->addWidget(m_spinner);
    sendLayout->addWidget(m_sendLabel);

    m_close->setObjectName(QStringLiteral("compose-close"));
    m_close->setIcon(iconFor(Glyph::close));
    m_close->setIconSize(QSize(20, 20));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(8);
    layout->addWidget(m_title, 1);
    layout->addWidget(m_save);
    layout->addWidget(m_send);
    layout->addWidget(m_close);

    connect(m_send, &QPushButton::clicked, this, [onSend = std::move(onSend)] {
        if (onSend)
            onSend();
    });
    connect(m_save, &QPushButton::clicked, this, [onSave = std::move(onSave)] {
        if (onSave)
            onSave();
    });
    connect(m_close, &QToolButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose)
            onClose();
    });
    // Both calls work on layouts, fitToWidth() on the bar's and refresh() on the send button's, so
    // they come after those are built.
    fitToWidth();
    refresh();
}

void ComposeWindowFrame::setSending(bool sending, int sendDone, int sendTotal) {
    m_sending = sending;
    m_sendDone = sendDone;
    m_sendTotal = sendTotal;
    refresh();
}

// Kept apart from m_sending, so the end of a save does not enable the buttons while a send still
// runs.
void ComposeWindowFrame::setBusy(bool busy) {
    m_busy = busy;
    refresh();
}

void ComposeWindowFrame::refresh() {
    const bool enabled = !m_sending && !m_busy;
    m_save->setEnabled(enabled);
    m_send->setEnabled(enabled);
    m_close->setEnabled(enabled);
    m_close->setToolTip(translate(this, QStringLiteral("닫기")));
    // Icon and spinner are never shown together, and a hidden widget takes no room in the layout,
    // so they swap in the same place.
    m_sendIcon->setVisible(!m_sending);
    m_spinner->setVisible(m_sending);
    // The count appears only from two up: a total of 0 or 1 shows the plain sending text, while 2
    // done of 5 shows "2 / 5".
    if (!m_sending)
        m_sendLabel->setText(translate(this, QStringLiteral("보내기")));
    else if (m_sendTotal < 2)
        m_sendLabel->setText(translate(this, QStringLiteral("전송 중")));
    else
        m_sendLabel->setText(QStringLiteral("%1 / %2").arg(m_sendDone).arg(m_sendTotal));
    // A push button sizes itself by its own text, which it has none of.
    m_send->setMinimumWidth(m_send->layout()->sizeHint().width());
}

// Called from resizeEvent(), where a new height causes one more resize. That settles at once,
// because the choice depends on the width alone.
void ComposeWindowFrame::fitToWidth() {
    setFixedHeight(isNarrow() ? kNarrowHeight : kWideHeight);
    layout()->setContentsMargins(sideInsets());
}

// The limit itself is wide: 719 is narrow, 720 is not.
bool ComposeWindowFrame::isNarrow() const {
    return width() < kNarrowBelow;
}

QMargins ComposeWindowFrame::sideInsets() const {
    return isNarrow() ? QMargins(12, 0, 4, 0) : QMargins(32, 0, 24, 0);
}

// The send label and the close tooltip are plain strings translated in refresh(), so a language
// change has to set them again.
void ComposeWindowFrame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        refresh();
}

void ComposeWindowFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Drawn after the white fill, which would cover it, on the bar's last pixel row.
    painter.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::divider());
}

void ComposeWindowFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitToWidth();
}

} // namespace brindle
