/*
 * Draws one folder row by hand and keeps two child widgets, a menu button and a progress ring, in
 * a shared slot at the trailing edge. Most setters store their value and call follow(), which
 * brings names, tooltips, child visibility and geometry in line with the state; paintEvent then
 * reads the same fields. The menu and the Delete key both end in deleteRequested, and the row
 * deletes nothing itself.
 */
#include "mailbox/views/mail_sidebar_folder_row.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include "i18n/translate.h"
#include "mailbox/views/mail_folder_display_name.h"
#include "ui/app_theme.h"
#include "ui/circular_progress_indicator.h"
#include "ui/icon.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

constexpr int kHeight = 42;
constexpr int kIconSize = 20;
// Side of the square trailing slot; painting, placement and the menu button's size depend on it
// together.
constexpr int kTrailing = 28;
constexpr qreal kRadius = 10;

Glyph glyphOf(MailFolderKind kind) {
    switch (kind) {
    case MailFolderKind::inbox:
        return Glyph::inbox;
    case MailFolderKind::all:
        return Glyph::allMail;
    case MailFolderKind::sent:
        return Glyph::send;
    case MailFolderKind::drafts:
        return Glyph::drafts;
    case MailFolderKind::spam:
        return Glyph::spam;
    case MailFolderKind::trash:
        return Glyph::trash;
    case MailFolderKind::custom:
        // Custom folders leave the switch for the plain folder glyph, as would a value outside the
        // enum. Without a default label, compilers can warn when a new kind has no case.
        break;
    }
    return Glyph::folder;
}

// Tooltips take markup when they look like it: a folder name is escaped into a
// preformatted run so that it shows as written.
QString plainToolTip(const QString& text) {
    // A folder called "<b>" becomes "&lt;b&gt;" in the markup and is shown as typed; the pre style
    // keeps runs of spaces.
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

} // namespace

MailSidebarFolderRow::MailSidebarFolderRow(QWidget* parent)
    : QAbstractButton(parent)
    , m_menuButton(new QToolButton(this))
    , m_progress(new CircularProgressIndicator(this)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_menuButton->setObjectName(QStringLiteral("sidebar-folder-menu"));
    m_menuButton->setAutoRaise(true);
    m_menuButton->setIcon(iconFor(Glyph::moreVertical, KitStyle::mutedText()));
    m_menuButton->setIconSize(QSize(18, 18));
    m_menuButton->setFixedSize(kTrailing, kTrailing);
    m_menuButton->setCursor(Qt::PointingHandCursor);
    m_menuButton->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:14px;}"
                                               "QToolButton:hover{background:#E3ECFA;}"));
    // The menu drops from the button's lower left corner, converted to global coordinates because
    // popups are placed on the screen.
    connect(m_menuButton, &QToolButton::clicked, this,
            [this] { openMenuAt(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height()))); });
    m_progress->setObjectName(QStringLiteral("sidebar-folder-progress"));
    m_progress->setFixedSize(16, 16);
    // Child widgets would otherwise appear with the row; this first pass hides both, since a new
    // row is neither deletable nor busy.
    follow();
}

void MailSidebarFolderRow::setFolder(const MailFolder& folder) {
    m_folder = folder;
    follow();
}

void MailSidebarFolderRow::setRail(bool rail) {
    m_rail = rail;
    follow();
}

void MailSidebarFolderRow::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    // Selection alters only colours and font weight, so a repaint is enough and follow() is not
    // needed.
    update();
}

void MailSidebarFolderRow::setDeletable(bool deletable) {
    m_deletable = deletable;
    follow();
}

void MailSidebarFolderRow::setBusy(bool busy) {
    m_busy = busy;
    follow();
}

QString MailSidebarFolderRow::shownName() const {
    return mailFolderDisplayName(this, m_folder);
}

// Unread mail takes precedence over the total: 3 unread of 40 gives "3", 0 unread of 40 gives
// "40", and an empty folder gives no text.
QString MailSidebarFolderRow::shownCount() const {
    if (m_folder.unreadCount >= 1)
        return QString::number(m_folder.unreadCount);
    if (m_folder.messageCount >= 1)
        return QString::number(m_folder.messageCount);
    return {};
}

QColor MailSidebarFolderRow::countColor() const {
    // Uses the same threshold as shownCount(), so the accent colour marks an unread number and the
    // muted one a total.
    return m_folder.unreadCount >= 1 ? AppTheme::accent() : KitStyle::mutedText();
}

QSize MailSidebarFolderRow::sizeHint() const {
    return m_rail ? QSize(52, kHeight) : QSize(200, kHeight);
}

QSize MailSidebarFolderRow::minimumSizeHint() const {
    // Outside the rail the row may shrink to 20 + 24 = 44 pixels, with the name elided; in the
    // rail it keeps its full 52.
    return m_rail ? sizeHint() : QSize(kIconSize + 24, kHeight);
}

void MailSidebarFolderRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(2, 1, -2, -1);
    if (m_selected || m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_selected ? KitStyle::selectedFill() : KitStyle::hoverFill());
        painter.drawRoundedRect(shape, kRadius, kRadius);
    }
    const QColor iconColor = m_selected ? AppTheme::accent() : KitStyle::secondaryText();
    const Qt::LayoutDirection direction = layoutDirection();
    if (m_rail) {
        const QRectF box(shape.center().x() - kIconSize / 2.0, shape.center().y() - kIconSize / 2.0,
                         kIconSize, kIconSize);
        Icon::paint(painter, box, glyphOf(m_folder.kind), iconColor, direction);
        return;
    }
    // Positions from here on are worked out left to right, and visualRect mirrors each box when
    // the layout runs right to left.
    const int top = (height() - kIconSize) / 2;
    int left = 14;
    Icon::paint(painter,
                QStyle::visualRect(direction, rect(), QRect(left, top, kIconSize, kIconSize)),
                glyphOf(m_folder.kind), iconColor, direction);
    left += kIconSize + 12;
    int right = width() - 8;
    // Room is kept only while the slot holds something. In a row 200 wide, right goes from 192 to
    // 162, so the count ends before the button or ring.
    if (m_busy || offersDelete())
        right -= kTrailing + 2;

    const QString count = shownCount();
    if (!count.isEmpty()) {
        // The font has to be set before the width is measured, because bold digits are wider than
        // normal ones.
        painter.setFont(
            KitStyle::font(13, m_folder.unreadCount >= 1 ? QFont::Bold : QFont::Normal));
        const int countWidth = painter.fontMetrics().horizontalAdvance(count);
        const QRect box(right - countWidth - 4, 0, countWidth + 4, height());
        painter.setPen(countColor());
        painter.drawText(QStyle::visualRect(direction, rect(), box),
                         Qt::AlignVCenter | Qt::AlignTrailing | Qt::TextSingleLine, count);
        // The name gets what is left. With right at 162 and a count 16 wide, the box starts at 142
        // and the name must end at 134; starting at 46, it has 88 pixels.
        right = box.left() - 8;
    }
    painter.setFont(KitStyle::font(14, m_selected ? QFont::Bold : QFont::Medium));
    painter.setPen(m_selected ? AppTheme::accent() : KitStyle::text());
    // In a very narrow row right can fall below left; the clamp keeps the width from turning
    // negative.
    const QRect nameBox(left, 0, std::max(0, right - left), height());
    painter.drawText(
        QStyle::visualRect(direction, rect(), nameBox),
        Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine,
        painter.fontMetrics().elidedText(shownName(), Qt::ElideRight, nameBox.width()));
}

void MailSidebarFolderRow::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    placeTrailing();
}

void MailSidebarFolderRow::contextMenuEvent(QContextMenuEvent* event) {
    if (!offersDelete()) {
        // An ignored event goes on to the parent, which may show a menu of its own.
        event->ignore();
        return;
    }
    openMenuAt(event->globalPos());
}

void MailSidebarFolderRow::keyPressEvent(QKeyEvent* event) {
    // The gesture without a pointer position.
    if (event->key() == Qt::Key_Delete && offersDelete()) {
        Q_EMIT deleteRequested();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void MailSidebarFolderRow::changeEvent(QEvent* event) {
    // The direction counts too, since the trailing slot changes sides without a resize.
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange)
        follow();
    QAbstractButton::changeEvent(event);
}

void MailSidebarFolderRow::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void MailSidebarFolderRow::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void MailSidebarFolderRow::follow() {
    const QString name = shownName();
    setAccessibleName(name);
    // The rail draws no name, so the tooltip carries it there; elsewhere it is cleared.
    setToolTip(m_rail ? plainToolTip(name) : QString());
    m_menuButton->setToolTip(translate(this, QStringLiteral("메일함 메뉴")));
    // offersDelete() is false while busy, so the button and the ring are never shown together and
    // can share one slot.
    m_menuButton->setVisible(!m_rail && offersDelete());
    m_progress->setVisible(!m_rail && m_busy);
    placeTrailing();
    updateGeometry();
    update();
}

void MailSidebarFolderRow::placeTrailing() {
    const QRect box(width() - 8 - kTrailing, (height() - kTrailing) / 2, kTrailing, kTrailing);
    const QRect shown = QStyle::visualRect(layoutDirection(), rect(), box);
    m_menuButton->setGeometry(shown);
    // QRect::center() rounds down for even sizes, which the extra pixel makes up for. In a row 200
    // by 42 the slot starts at (164, 7) and its centre reads (177, 20); less 8 plus 1 puts the
    // ring at (170, 13), exactly 6 pixels inside the slot.
    m_progress->move(shown.center() - QPoint(m_progress->width() / 2, m_progress->height() / 2) +
                     QPoint(1, 1));
}

void MailSidebarFolderRow::openMenuAt(const QPoint& globalPosition) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("sidebar-folder-menu-popup"));
    // A new menu is built for each opening, so it must delete itself on closing or the row would
    // collect them as children.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* remove = menu->addAction(iconFor(Glyph::trash, AppTheme::error()),
                                      translate(this, QStringLiteral("메일함 삭제")));
    remove->setData(QStringLiteral("delete"));
    connect(remove, &QAction::triggered, this, &MailSidebarFolderRow::deleteRequested);
    // popup() returns at once; the choice arrives later through the triggered signal.
    menu->popup(globalPosition);
}

} // namespace brindle
