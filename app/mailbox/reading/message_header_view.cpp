/*
 * Draws the top of an open message as selectable plain-text labels and fills it from a
 * MailListItem. setMessage is the way in: it keeps a copy of the message, sets the star, subject,
 * sender and date, and hands the recipients to the row as a summary plus an optional action. The
 * row derives its chevron, cursor and tap from that one action, and fits its text anew when the
 * text, the language or the width changes. Pressing the star only starts a task on MailboxState;
 * the icon follows when setMessage is called again.
 */
#include "mailbox/reading/message_header_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/detached_task.h"
#include "core/app_controller.h"
#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "mailbox/model/mail_sender_text.h"
#include "mailbox/reading/message_texts.h"
#include "mailbox/reading/recipients_dialog.h"
#include "mailbox/state/mailbox_state.h"
#include "ui/glyph_view.h"
#include "ui/icon.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

const QColor kFlagged(0xF5, 0x9E, 0x0B);
const QColor kUnflagged(0xB0, 0xBA, 0xCB);
constexpr int kLabelWidth = 53;

QLabel* selectableText(QWidget* parent, const char* key, qreal size, QFont::Weight weight,
                       const char* color) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(key));
    // Subjects and addresses come from mail, so markup in them must appear as typed instead of
    // being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFont(KitStyle::font(size, weight));
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(QString::fromLatin1(color)));
    label->setCursor(Qt::IBeamCursor);
    return label;
}

} // namespace

MessageRecipientsRow::MessageRecipientsRow(QWidget* parent)
    : QWidget(parent)
    , m_label(new TranslatedText(QString(), this))
    , m_value(selectableText(this, "message-recipients-value", 14, QFont::Normal, "#465977"))
    , m_chevron(new GlyphView(Glyph::nextPage, 18, KitStyle::mutedText(), this)) {
    setObjectName(QStringLiteral("message-recipients-row"));
    m_label->setFont(KitStyle::font(13, QFont::Medium));
    m_label->setStyleSheet(QStringLiteral("color: #71819A;"));
    m_label->setFixedWidth(kLabelWidth);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_label, 0, Qt::AlignTop);
    layout->addSpacing(6);
    layout->addWidget(m_value);
    layout->addWidget(m_chevron, 0, Qt::AlignVCenter);
    layout->addStretch(1);
}

void MessageRecipientsRow::setRow(const QString& label, const QString& value,
                                  std::function<void()> onTap) {
    m_label->setKoreanText(label);
    m_koreanValue = value.isEmpty() ? QStringLiteral("-") : value;
    m_onTap = std::move(onTap);
    // onTap has been moved from, so the checks from here on use m_onTap.
    m_chevron->setVisible(static_cast<bool>(m_onTap));
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    showValue();
}

void MessageRecipientsRow::showValue() {
    m_value->setText(translate(this, m_koreanValue));
    fitValue();
}

// The label holds translated text, so a change of language builds it again from m_koreanValue and
// not from what is shown.
void MessageRecipientsRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        showValue();
}

// The room is what the label column, the gap of 6 and a visible chevron leave. At a width of 400
// without a chevron that is 400 - 53 - 6 = 341: a text 341 wide stays on one line, one of 342
// wraps.
void MessageRecipientsRow::fitValue() {
    // A wrapping label asks for a narrow width: it wraps only when one line will not fit.
    const int room = width() - kLabelWidth - 6 - (m_chevron->isVisible() ? m_chevron->width() : 0);
    const bool wrap = m_value->fontMetrics().horizontalAdvance(m_value->text()) > room;
    // Set only on a change, since setWordWrap makes the label ask for a new layout, and this also
    // runs from resizeEvent.
    if (wrap != m_value->wordWrap())
        m_value->setWordWrap(wrap);
}

void MessageRecipientsRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitValue();
}

QString MessageRecipientsRow::value() const {
    return m_value->text();
}

// Answers from the action and not from the chevron's visibility, which Qt reports as false while a
// parent is hidden.
bool MessageRecipientsRow::showsChevron() const {
    return static_cast<bool>(m_onTap);
}

void MessageRecipientsRow::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // A press that is dragged off the row and released outside does nothing, nor does another
    // button.
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->pos()))
        m_onTap();
}

MessageHeaderView::MessageHeaderView(QWidget* parent)
    : QWidget(parent)
    , m_top(nullptr)
    , m_star(new QToolButton(this))
    , m_subject(selectableText(this, "message-header-subject", 22, QFont::DemiBold, "#1F2937"))
    , m_senderName(
          selectableText(this, "message-header-sender-name", 15, QFont::DemiBold, "#1F2937"))
    , m_senderAddress(
          selectableText(this, "message-header-sender-address", 15, QFont::Normal, "#465977"))
    , m_recipients(new MessageRecipientsRow(this))
    , m_date(selectableText(this, "message-header-date", 13, QFont::Normal, "#71819A")) {
    setObjectName(QStringLiteral("message-header"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#message-header { background: white; border-bottom: 1px solid #E5EBF3; }"));
    m_star->setObjectName(QStringLiteral("message-header-star"));
    m_star->setAutoRaise(true);
    m_star->setIconSize(QSize(24, 24));
    m_star->setCursor(Qt::PointingHandCursor);
    // The controller is looked up at the click, and without one the click does nothing. m_message
    // is the copy from the last setMessage.
    connect(m_star, &QToolButton::clicked, this, [this] {
        if (AppController* controller = AppController::of(this))
            startDetached(controller->state<MailboxState>().toggleFlagged(m_message),
                          QStringLiteral("Flag toggle"));
    });
    m_subject->setWordWrap(true);
    // At most four lines of the subject show, with 2 pixels to spare: a line spacing of 30 gives
    // 122. The font is already set, so the metrics are the right ones.
    m_subject->setMaximumHeight(m_subject->fontMetrics().lineSpacing() * 4 + 2);
    // Maximum keeps the name no wider than its text, so the address follows directly and takes the
    // rest of the line.
    m_senderName->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    m_top = new QHBoxLayout;
    m_top->setSpacing(8);
    m_top->addWidget(m_star, 0, Qt::AlignTop);
    m_top->addWidget(m_subject, 1);
    layout->addLayout(m_top);
    auto* sender = new QHBoxLayout;
    sender->setSpacing(0);
    sender->addWidget(m_senderName);
    sender->addWidget(m_senderAddress, 1);
    layout->addLayout(sender);
    layout->addWidget(m_recipients);
    layout->addWidget(m_date);
    setCompact(false);
}

void MessageHeaderView::setCompact(bool compact) {
    const int side = compact ? 20 : 32;
    layout()->setContentsMargins(side, 20, side, 18);
}

void MessageHeaderView::setMessage(const MailListItem& message) {
    m_message = message;
    m_star->setIcon(message.flagged ? iconFor(Glyph::star, kFlagged)
                                    : iconFor(Glyph::starOutline, kUnflagged));
    m_star->setProperty("flagged", message.flagged);
    m_subject->setText(message.subject.trimmed().isEmpty() ? QStringLiteral("(제목 없음)")
                                                           : message.subject);
    const QString name = senderDisplayText(message.senderName, message.senderAddress);
    m_senderName->setText(name.isEmpty() ? QStringLiteral("(보낸 사람 없음)") : name);
    m_senderAddress->setText(QStringLiteral("  <") + message.senderAddress.trimmed() +
                             QStringLiteral(">"));
    const QStringList recipients = message.recipients;
    std::function<void()> onTap;
    // With none or one address the summary already says it all, so onTap stays empty and the row
    // is not pressable. The list is captured by value, so the dialog gets the recipients this row
    // was filled with.
    if (recipients.size() >= 2)
        onTap = [this, recipients] { showRecipientsDialog(this, recipients); };
    m_recipients->setRow(QStringLiteral("받는사람"), recipientSummaryText(recipients),
                         std::move(onTap));
    m_date->setText(messageHeaderDateText(message.date));
}

QString MessageHeaderView::senderText() const {
    return m_senderName->text() + m_senderAddress->text();
}

} // namespace brindle
