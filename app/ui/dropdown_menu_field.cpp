/*
 * Draws a select field and opens its options as a popover on an overlay route laid over the
 * window. The change action decides whether the field reacts: mouse, keyboard and menu opening all
 * check it. Choosing an item closes the menu and hands the value to that action; the field does
 * not store it, so the owner must call setValue. The guarded route pointer is the open or closed
 * state, and the route's closed signal is where it is reset, whichever way the menu was closed.
 */
#include "ui/dropdown_menu_field.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "ui/app_theme.h"
#include "ui/dropdown_menu_item.h"
#include "ui/icon.h"
#include "ui/kit_style.h"
#include "ui/overlay_route.h"
#include "ui/popover_card.h"

namespace brindle {

namespace {

constexpr int kMenuGap = 4;
constexpr int kWindowMargin = 8;
constexpr int kArrowSize = 17;
constexpr int kSidePadding = 12;

} // namespace

DropdownMenuField::DropdownMenuField(QWidget* parent)
    : QWidget(parent)
    , m_arrow(new QVariantAnimation(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFont(KitStyle::font(12.5, QFont::DemiBold));
    m_arrow->setDuration(150);
    m_arrow->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_arrow, &QVariantAnimation::valueChanged, this, [this](const QVariant& turn) {
        m_arrowTurn = turn.toReal();
        update();
    });
    // No change action is set yet, so this replaces the focus policy above with none until
    // setOnChanged supplies one.
    followEnabled();
}

DropdownMenuField::~DropdownMenuField() {
    // The menu of a field that is gone closes without telling it.
    if (m_route) {
        // The route belongs to the window and can outlive the field, so its handlers must not
        // reach back into an object being destroyed.
        disconnect(m_route, nullptr, this, nullptr);
        m_route->setPageLayout({});
        m_route->close();
    }
}

void DropdownMenuField::setOptions(QList<DropdownMenuOption> options) {
    m_options = std::move(options);
    updateGeometry();
    update();
}

void DropdownMenuField::setValue(const QVariant& value) {
    m_value = value;
    update();
}

// An empty action makes the field inactive; a menu already open is closed, since its choices would
// have nowhere to go.
void DropdownMenuField::setOnChanged(ChangeAction action) {
    m_onChanged = std::move(action);
    if (!m_onChanged)
        closeMenu();
    followEnabled();
}

void DropdownMenuField::setDecoration(const InputDecoration& decoration) {
    m_decoration = decoration;
    updateGeometry();
    update();
}

void DropdownMenuField::setFieldWidth(std::optional<int> width) {
    m_width = width;
    if (width) {
        setFixedWidth(*width);
    } else {
        // setFixedWidth sets both the minimum and the maximum, so both have to be released again.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    updateGeometry();
}

void DropdownMenuField::setAutomationKey(const QString& key) {
    setObjectName(key);
}

QString DropdownMenuField::shownLabel() const {
    for (const DropdownMenuOption& option : m_options) {
        if (option.value == m_value)
            return option.label;
    }
    return m_options.isEmpty() ? QString() : m_options.first().label;
}

// The pointer is also cleared when the route is deleted, so a route destroyed along with the
// window counts as closed.
bool DropdownMenuField::isMenuOpen() const {
    return !m_route.isNull();
}

void DropdownMenuField::toggleMenu() {
    if (isMenuOpen())
        closeMenu();
    else
        openMenu();
}

QSize DropdownMenuField::sizeHint() const {
    return {m_width.value_or(kUnboundedMenuWidth), minimumSizeHint().height()};
}

// The minimum width leaves room for the arrow and the paddings only, 2 * 12 + 17 = 41, because the
// label can be elided. The height grows by one small text line and 4 pixels when there is an error
// or a helper text.
QSize DropdownMenuField::minimumSizeHint() const {
    const InputDecoration shown = translateInputDecoration(this, m_decoration);
    const bool below = shown.error || shown.helper;
    return {2 * kSidePadding + kArrowSize,
            labelSpace() + kFieldHeight + (below ? textLineHeight() + 4 : 0)};
}

void DropdownMenuField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const InputDecoration shown = translateInputDecoration(this, m_decoration);
    const int top = labelSpace();
    // The half-pixel inset centres a one-pixel border on whole pixels, which keeps it sharp under
    // antialiasing.
    const QRectF box(0.5, top + 0.5, width() - 1, kFieldHeight - 1);
    const bool focused = isMenuOpen() || hasFocus();
    const QColor border = shown.error ? AppTheme::error()
                          : focused   ? AppTheme::accent()
                                      : KitStyle::outline();
    painter.setPen(QPen(border, focused ? 1.5 : 1));
    const bool active = isEnabled() && m_onChanged;
    painter.setBrush(active ? QColor(Qt::white) : KitStyle::hoverFill());
    painter.drawRoundedRect(box, 8, 8);

    const QRect arrowBox(width() - kSidePadding - kArrowSize, top + (kFieldHeight - kArrowSize) / 2,
                         kArrowSize, kArrowSize);
    // Leaves 8 pixels before the arrow: in a field 200 wide the arrow starts at 171 and the label
    // gets 151, from 12 to 163.
    const QRect labelBox(kSidePadding, top, arrowBox.left() - 8 - kSidePadding, kFieldHeight);
    painter.setFont(font());
    painter.setPen(active ? KitStyle::secondaryText() : KitStyle::mutedText());
    painter.drawText(labelBox, Qt::AlignVCenter | Qt::AlignLeading,
                     fontMetrics().elidedText(shownLabel(), Qt::ElideRight, labelBox.width()));

    painter.save();
    // Moves the origin to the arrow's centre and back, so that it turns in place; a turn of 0.5 is
    // 90 degrees and a full turn of 1 points it up.
    painter.translate(QRectF(arrowBox).center());
    painter.rotate(180 * m_arrowTurn);
    painter.translate(-QRectF(arrowBox).center());
    Icon::paint(painter, arrowBox, Glyph::expandMore, KitStyle::mutedText());
    painter.restore();

    const QFont small = KitStyle::font(11, QFont::Medium);
    painter.setFont(small);
    if (shown.label) {
        // The label sits on the border, over a gap cut into it.
        const QFontMetrics metrics(small);
        const int textWidth = std::min(metrics.horizontalAdvance(*shown.label),
                                       std::max(0, width() - 4 * kSidePadding));
        const QRect text(kSidePadding, top - metrics.height() / 2, textWidth, metrics.height());
        // The gap cut into the border takes the field's own ground, not the page's.
        painter.fillRect(QRect(text.left() - 4, top, text.width() + 8, 2),
                         active ? QColor(Qt::white) : KitStyle::hoverFill());
        painter.setPen(focused ? AppTheme::accent() : KitStyle::mutedText());
        painter.drawText(text, Qt::AlignLeading | Qt::AlignVCenter,
                         metrics.elidedText(*shown.label, Qt::ElideRight, textWidth));
    }
    // An error takes the place of the helper text, so at most one line is drawn.
    if (const auto& note = shown.error ? shown.error : shown.helper) {
        painter.setPen(shown.error ? AppTheme::error() : KitStyle::mutedText());
        painter.drawText(
            QRect(kSidePadding, kFieldHeight + 4, width() - 2 * kSidePadding, textLineHeight()),
            Qt::AlignLeading | Qt::AlignVCenter,
            QFontMetrics(small).elidedText(*note, Qt::ElideRight, width() - 2 * kSidePadding));
    }
}

// Acts on release and only inside the field, so dragging out before letting go cancels the click.
void DropdownMenuField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onChanged)
        toggleMenu();
}

void DropdownMenuField::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        if (m_onChanged)
            openMenu();
        // These keys are consumed even without an action, so they do not travel on to the parent.
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void DropdownMenuField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The decoration is translated at each measure and paint, so a new language can change the
    // size as well as the text.
    if (event->type() == QEvent::LocaleChange) {
        updateGeometry();
        update();
    }
}

void DropdownMenuField::openMenu() {
    if (isMenuOpen() || !m_onChanged || m_options.isEmpty())
        return;
    // Parented to the window rather than the field, so that the menu is not clipped to the field's
    // own area.
    auto* route = new OverlayRoute(window());
    route->setTransition(0, QEasingCurve::Linear);
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // If several options share the value, all are marked but the first one gets the focus.
    DropdownMenuItem* selected = nullptr;
    for (const DropdownMenuOption& option : std::as_const(m_options)) {
        auto* item = new DropdownMenuItem(option.label, option.value == m_value, column);
        if (item->isSelected() && !selected)
            selected = item;
        // The value is copied into the handler because setOptions may replace the list while the
        // menu is open.
        connect(item, &QAbstractButton::clicked, this,
                [this, value = option.value] { choose(value); });
        layout->addWidget(item);
    }
    m_menu = new PopoverCard(column, 5, 3, KitStyle::outline(), route);
    m_menu->setElevation(10);
    m_menu->setObjectName(objectName().isEmpty() ? QStringLiteral("dropdown-menu")
                                                 : objectName() + QStringLiteral("-menu"));
    m_route = route;
    route->setPageLayout([self = QPointer(this)](OverlayRoute& shown) {
        if (self)
            self->placeMenu(shown);
    });
    // Runs for each way of closing, so the pointers and the arrow are reset here and not in
    // closeMenu.
    connect(route, &OverlayRoute::closed, this, [this] {
        m_route = nullptr;
        m_menu = nullptr;
        m_arrow->stop();
        // Starting from the current turn avoids a jump when the menu closes while the arrow is
        // still opening.
        m_arrow->setStartValue(m_arrowTurn);
        m_arrow->setEndValue(0.0);
        m_arrow->start();
        update();
    });
    route->open();
    // Focus is given after opening, when the item can be shown; the arrow keys then continue from
    // the selected option.
    if (selected)
        selected->setFocus(Qt::PopupFocusReason);
    m_arrow->stop();
    m_arrow->setStartValue(m_arrowTurn);
    m_arrow->setEndValue(1.0);
    m_arrow->start();
    update();
}

void DropdownMenuField::closeMenu() {
    if (m_route)
        m_route->close();
}

void DropdownMenuField::choose(const QVariant& value) {
    if (!m_onChanged)
        return;
    // The action may rebuild or delete this field; the menu is closed first.
    closeMenu();
    // A local copy keeps the function alive if the action replaces it or deletes the field;
    // nothing of the field may be used after the call.
    const ChangeAction action = m_onChanged;
    action(value);
}

// Places the card for the route's current size. In a route 600 high, a field from 500 to 539
// leaves 49 below and 488 above; a menu wanting 200 therefore opens upwards at y = 500 - 4 - 200 =
// 296. If neither side holds it, the roomier side is used and the height is cut to fit, with below
// winning a tie.
void DropdownMenuField::placeMenu(OverlayRoute& route) {
    if (!m_menu)
        return;
    const QRect field(mapTo(route.parentWidget(), QPoint(0, labelSpace())),
                      QSize(width(), kFieldHeight));
    const int menuWidth = width();
    const int below = route.height() - field.bottom() - kMenuGap - kWindowMargin;
    const int above = field.top() - kMenuGap - kWindowMargin;
    const int wanted = m_menu->cardSizeFor(menuWidth, kMaxMenuHeight).height();
    // Below the field unless only the room above holds the whole menu.
    const bool up = wanted > below && above > below;
    const int height = std::min(wanted, std::max(0, up ? above : below));
    // QRect's bottom is the last row inside the field, so one is added before the gap.
    const int y = up ? field.top() - kMenuGap - height : field.bottom() + 1 + kMenuGap;
    // Shifts the menu left to stay in the window: field left 250, menu 200 and route 400 give 192.
    // The inner maximum keeps the upper bound from falling under the lower one, which std::clamp
    // does not allow.
    const int x = std::clamp(field.left(), kWindowMargin,
                             std::max(kWindowMargin, route.width() - menuWidth - kWindowMargin));
    m_menu->setCardGeometry(QRect(x, y, menuWidth, height));
    m_menu->show();
}

// Changes the cursor and focus policy but not the widget's enabled flag, which is why painting
// tests both the flag and the action.
void DropdownMenuField::followEnabled() {
    setCursor(m_onChanged ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(m_onChanged ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

int DropdownMenuField::labelSpace() const {
    // Half the floating label stands above the border.
    return m_decoration.label ? textLineHeight() / 2 + 1 : 0;
}

// Must use the same font as the label and note painting, or the reserved space would not match the
// text.
int DropdownMenuField::textLineHeight() const {
    return QFontMetrics(KitStyle::font(11, QFont::Medium)).height();
}

} // namespace brindle
