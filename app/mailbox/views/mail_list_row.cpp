/*
 * Draws one message as a single painted widget with two real buttons on it. setItem() stores the
 * item, works out the sender and date text once and updates the buttons; paintEvent() then works
 * from those stored values. Clicks leave as signals carrying the stored id or item, and the row
 * does not alter the message itself: a new look arrives through another setItem(). A row can be
 * given a different message, so setItem() compares ids before deciding whether the background may
 * fade.
 */
#include "mailbox/views/mail_list_row.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "mailbox/views/mail_checkbox.h"
#include "mailbox/views/mail_list_format.h"
#include "ui/app_theme.h"
#include "ui/icon.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

constexpr int kLeftPadding = 8;
constexpr int kRightPadding = 14;
constexpr int kGlyphBox = 32;
constexpr int kSenderColumn = 154;
constexpr int kDateColumn = 94;
constexpr int kAttachmentGlyph = 14;

QColor unreadBackground() {
    return QColor(0xF3, 0xF7, 0xFF);
}

QColor amber() {
    return QColor(0xF5, 0xA6, 0x23);
}

// The importance mark: filled in amber when on, an outline in grey when off.
class ImportanceToggle : public QAbstractButton {
public:
    explicit ImportanceToggle(QWidget* parent)
        : QAbstractButton(parent) {
        setCheckable(true);
        setFixedSize(kGlyphBox, 28);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    // A click leaves the mark unchanged and just emits clicked(); it turns when setItem() sets it
    // from the message. The default would flip it at once, ahead of the mailbox.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(QPointF((width() - 18) / 2.0, (height() - 18) / 2.0), QSizeF(18, 18));
        Icon::paint(painter, box, isChecked() ? Glyph::star : Glyph::starOutline,
                    isChecked() ? amber() : KitStyle::mutedText());
    }
};

} // namespace

MailListRow::MailListRow(QWidget* parent)
    : QWidget(parent)
    , m_checkbox(new MailCheckbox({}, this))
    , m_importance(new ImportanceToggle(this))
    , m_background(new QVariantAnimation(this)) {
    setCursor(Qt::PointingHandCursor);
    m_background->setDuration(kBackgroundMs);
    // The fade runs from 0 to 1 in both directions; paintEvent() picks the order of the colours
    // from the seen flag.
    m_background->setStartValue(0.0);
    m_background->setEndValue(1.0);
    connect(m_background, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // The lambdas read m_item at the click, so a reused row reports the message it shows now.
    connect(m_checkbox, &QAbstractButton::clicked, this,
            [this] { Q_EMIT checkRequested(m_item.id); });
    connect(m_importance, &QAbstractButton::clicked, this,
            [this] { Q_EMIT importanceRequested(m_item); });
}

void MailListRow::setItem(const MailListItem& item, bool checked, bool compact,
                          const QDateTime& now) {
    // Compared before m_item is overwritten below. An empty id never matches, so a new row takes
    // its first colour without a fade.
    const bool sameMessage = item.id == m_item.id && !m_item.id.isEmpty();
    const bool seenChanged = sameMessage && item.seen != m_item.seen;
    m_item = item;
    m_sender = mailRowSenderText(item);
    m_date = formatMailListDate(item.date, now);
    if (m_compact != compact) {
        m_compact = compact;
        setFixedHeight(compact ? kCompactHeight : kHeight);
    } else if (height() != (compact ? kCompactHeight : kHeight)) {
        setFixedHeight(compact ? kCompactHeight : kHeight);
    }
    m_checkbox->setObjectName(QStringLiteral("mail-message-checkbox-") + item.id);
    m_checkbox->setChecked(checked);
    m_importance->setObjectName(QStringLiteral("mail-message-importance-") + item.id);
    m_importance->setChecked(item.flagged);
    m_importance->setToolTip(item.flagged ? QStringLiteral("중요 표시 해제")
                                          : QStringLiteral("중요 표시"));
    // start() does nothing on a running animation, hence the stop() first. A different message
    // cuts the fade short so as not to inherit it; the same message with its seen flag unchanged
    // lets it run on.
    if (seenChanged) {
        m_background->stop();
        m_background->start();
    } else if (!sameMessage) {
        m_background->stop();
    }
    // Called directly, as an update that keeps the size brings no resize event.
    placeControls();
    update();
}

void MailListRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

void MailListRow::placeControls() {
    const int middle = height() / 2;
    m_checkbox->move(kLeftPadding, middle - m_checkbox->height() / 2);
    m_importance->move(kLeftPadding + m_checkbox->width(), middle - m_importance->height() / 2);
}

void MailListRow::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the row before release opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT openRequested(m_item);
    else
        QWidget::mouseReleaseEvent(event);
}

void MailListRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor unread = unreadBackground();
    const QColor seen(Qt::white);
    QColor ground = m_item.seen ? seen : unread;
    // m_item already holds the new flag, so a message just read fades from the unread colour to
    // white.
    if (m_background->state() == QAbstractAnimation::Running) {
        const qreal t = m_background->currentValue().toReal();
        ground = m_item.seen ? KitStyle::mix(unread, seen, t) : KitStyle::mix(seen, unread, t);
    }
    painter.fillRect(rect(), ground);
    painter.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::divider());

    // With a checkbox 24 wide, readLeft is 8 + 24 + 32 = 64, the read mark sits at 71 and the text
    // starts at 100.
    const int readLeft = kLeftPadding + m_checkbox->width() + kGlyphBox;
    const QRect readBox(readLeft + (kGlyphBox - 18) / 2, (height() - 18) / 2, 18, 18);
    painter.setRenderHint(QPainter::Antialiasing);
    Icon::paint(painter, readBox, m_item.seen ? Glyph::mailRead : Glyph::mailUnread,
                m_item.seen ? KitStyle::mutedText() : KitStyle::text());

    const QRect content(readLeft + kGlyphBox + 4, 0,
                        width() - readLeft - kGlyphBox - 4 - kRightPadding, height());
    const QFont senderFont = KitStyle::font(13, m_item.seen ? QFont::Normal : QFont::DemiBold);
    const QFont dateFont = KitStyle::font(12, m_item.seen ? QFont::Normal : QFont::DemiBold);
    const QColor dateColor = m_item.seen ? KitStyle::mutedText() : AppTheme::accent();
    if (m_compact) {
        const int lineHeight = 19;
        const QRect first(content.left(), 5, content.width(), lineHeight);
        painter.setFont(dateFont);
        const int dateWidth = painter.fontMetrics().horizontalAdvance(m_date);
        painter.setPen(dateColor);
        painter.drawText(first, Qt::AlignRight | Qt::AlignVCenter, m_date);
        painter.setFont(senderFont);
        painter.setPen(KitStyle::text());
        const QRect sender = first.adjusted(0, 0, -(dateWidth + 8), 0);
        painter.drawText(
            sender, Qt::AlignLeading | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(m_sender, Qt::ElideRight, sender.width()));
        // QRect::bottom() is the last pixel line inside, hence the + 1: the first line covers 5 to
        // 23 and this one starts at 27.
        paintSubjectLine(
            painter, QRect(content.left(), first.bottom() + 1 + 3, content.width(), lineHeight));
        return;
    }
    const QRect sender(content.left(), 0, std::min(kSenderColumn, content.width()), height());
    painter.setFont(senderFont);
    painter.setPen(KitStyle::text());
    painter.drawText(
        sender.adjusted(0, 0, -10, 0), Qt::AlignLeading | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(m_sender, Qt::ElideRight, sender.width() - 10));
    // In a row 500 wide with text from 100, content ends at 485, the date starts at 392 and the
    // sender ends at 253, which leaves the subject 254 to 383, 8 short of the date.
    const QRect date(content.right() + 1 - kDateColumn, 0, kDateColumn, height());
    painter.setFont(dateFont);
    painter.setPen(dateColor);
    painter.drawText(date, Qt::AlignRight | Qt::AlignVCenter, m_date);
    paintSubjectLine(painter,
                     QRect(sender.right() + 1, 0, date.left() - sender.right() - 1 - 8, height()));
}

void MailListRow::paintSubjectLine(QPainter& painter, const QRect& box) const {
    if (box.width() <= 0)
        return;
    QRect text = box;
    if (m_item.hasAttachments) {
        // Room for the attachment glyph and its gap comes off before the text is cut, so a long
        // subject cannot push it out.
        text.setRight(text.right() - kAttachmentGlyph - 6);
    }
    const QFont subjectFont = KitStyle::font(13, m_item.seen ? QFont::Normal : QFont::DemiBold);
    painter.setFont(subjectFont);
    const QString subject =
        painter.fontMetrics().elidedText(m_item.subject, Qt::ElideRight, std::max(0, text.width()));
    painter.setPen(KitStyle::text());
    painter.drawText(text, Qt::AlignLeading | Qt::AlignVCenter, subject);
    // Taken while the subject font is still set, since the preview font may be lighter.
    int used = painter.fontMetrics().horizontalAdvance(subject);
    const QFont previewFont = KitStyle::font(13);
    painter.setFont(previewFont);
    const QString preview =
        QStringLiteral("  ") +
        (m_item.preview.isEmpty() ? QStringLiteral("본문 미리보기가 없습니다.") : m_item.preview);
    const int room = text.width() - used;
    // With room for no more than the two spaces and an ellipsis, the preview is left out.
    if (room > painter.fontMetrics().horizontalAdvance(QStringLiteral("  …"))) {
        const QString shown = painter.fontMetrics().elidedText(preview, Qt::ElideRight, room);
        painter.setPen(KitStyle::mutedText());
        painter.drawText(text.adjusted(used, 0, 0, 0), Qt::AlignLeading | Qt::AlignVCenter, shown);
        used += painter.fontMetrics().horizontalAdvance(shown);
    }
    if (m_item.hasAttachments) {
        // The glyph follows the text by 4 but stays within the reserved space: in a box from 254
        // to 383 it starts at 369 at most and ends at 382.
        const int left = std::min(text.left() + used + 4, text.right() + 6);
        const QRect glyph(left, box.top() + (box.height() - kAttachmentGlyph) / 2, kAttachmentGlyph,
                          kAttachmentGlyph);
        Icon::paint(painter, glyph, Glyph::attachment, KitStyle::mutedText());
    }
}

} // namespace brindle
