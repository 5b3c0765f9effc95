/*
 * Shows an account button whose size and content depend on the window width, and opens a popover
 * of settings entries below it. One static table feeds the entries, the list of permitted values
 * and the section titles. The controller is looked up late, once the widget can reach it; after
 * that, each account change runs the relayout that also serves width, font and locale changes.
 * Opening builds the entries afresh on an overlay route owned by the window, and a click closes
 * that route before the choice becomes a section signal, an update check or a sign-out.
 */
#include "mailbox/views/account_menu.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "account/account_state.h"
#include "base/detached_task.h"
#include "core/app_controller.h"
#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "signin/state/sign_in_state.h"
#include "ui/glyph_view.h"
#include "ui/kit_style.h"
#include "ui/overlay_route.h"
#include "ui/popover_card.h"

namespace brindle {

namespace {

constexpr int kPadding = 8;
constexpr int kArrowSize = 18;
constexpr int kWideHeight = 44;
constexpr int kNarrowHeight = 36;
// Narrow layouts below this window width show only the icon; from it upwards they show the
// settings label and the arrow.
constexpr int kNarrowLabelFrom = 480;
constexpr int kMaxTextWidth = 200;
constexpr int kWindowMargin = 8;

// The value is the key that selection, object names and section titles match on; the title is
// UTF-8 source text for translation, so it can change without touching the dispatch.
struct EntrySpec {
    const char* value;
    const char* title;
    Glyph glyph;
};

// The order here is the order on screen. A value that stands for a settings section must equal
// that section's enumName, or a click on it finds no section.
const QList<EntrySpec>& entrySpecs() {
    static const QList<EntrySpec> specs{
        {"update", "업데이트 확인", Glyph::update},
        {"account", "계정 설정", Glyph::person},
        {"app", "앱 설정", Glyph::settings},
        {"assistant", "AI 어시스트", Glyph::assistant},
        {"integrations", "외부 연동", Glyph::integrations},
        {"language", "언어 설정", Glyph::language},
        {"domain", "도메인 연결", Glyph::domain},
        {"members", "멤버 관리", Glyph::members},
        {"logout", "로그아웃", Glyph::signOut},
    };
    return specs;
}

// Shared by entryValues and buildEntries, so the reported values and the entries shown follow the
// same rule.
bool needsManagementRight(const QString& value) {
    return value == QLatin1String("domain") || value == QLatin1String("members");
}

// Plain text is forced because QLabel otherwise guesses the format, and a display name containing
// markup would be rendered as rich text.
QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// One line of the menu: a leading glyph and the title, tinted under the pointer.
class AccountMenuEntry : public QAbstractButton {
public:
    AccountMenuEntry(const EntrySpec& spec, QWidget* parent)
        : QAbstractButton(parent) {
        setObjectName(QStringLiteral("account-menu-") + QLatin1String(spec.value));
        setFixedHeight(AccountMenu::kEntryHeight);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 0, 12, 0);
        row->setSpacing(12);
        row->addWidget(new GlyphView(spec.glyph, 19, KitStyle::secondaryText(), this));
        auto* title = new TranslatedText(QString::fromUtf8(spec.title), this);
        title->setFont(KitStyle::font(13.5, QFont::Medium));
        title->setOverflow(TranslatedText::Overflow::ellipsis);
        row->addWidget(title, 1);
        // Runs after the glyph and title exist, since it reaches only children already created.
        // Without it they would receive the pointer events in place of the button.
        for (QWidget* child : findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Keyboard focus gets the same tint as the pointer, so the entry that a key press would
        // trigger is visible.
        if (!underMouse() && !hasFocus())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(KitStyle::hoverFill());
        painter.drawRoundedRect(rect(), 5, 5);
    }
};

// The 16 pixels are filled exactly: 7 above, the 1-pixel rule, 8 below.
QWidget* separator(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(16);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* layout = new QVBoxLayout(line);
    layout->setContentsMargins(0, 7, 0, 8);
    auto* rule = new QWidget(line);
    rule->setFixedHeight(1);
    rule->setAttribute(Qt::WA_StyledBackground);
    rule->setStyleSheet(QStringLiteral("background: #DDE6F2;"));
    layout->addWidget(rule);
    return line;
}

} // namespace

// Returns the untranslated title from the table; a section without an entry falls back to its enum
// name.
QString settingsSectionTitle(SettingsSection section) {
    const QString value = enumName(section);
    for (const EntrySpec& spec : entrySpecs()) {
        if (value == QLatin1String(spec.value))
            return QString::fromUtf8(spec.title);
    }
    return value;
}

// Keeps the table's order. Without the management right, domain and members drop out, leaving
// seven of the nine values.
QList<QString> AccountMenu::entryValues(bool managementRight) {
    QList<QString> values;
    for (const EntrySpec& spec : entrySpecs()) {
        const QString value = QString::fromLatin1(spec.value);
        if (managementRight || !needsManagementRight(value))
            values.append(value);
    }
    return values;
}

// No controller is attached yet, so the first layout measures the fallback name and an empty
// address; attach() lays out again once the account is known.
AccountMenu::AccountMenu(QWidget* parent)
    : QAbstractButton(parent)
    , m_settings(new TranslatedText(QStringLiteral("설정"), this))
    , m_arrow(new GlyphView(Glyph::expandMore, kArrowSize, KitStyle::mutedText(), this))
    , m_icon(new GlyphView(Glyph::account, 22, KitStyle::secondaryText(), this)) {
    setObjectName(QStringLiteral("account-menu"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_settings->setFont(KitStyle::font(13, QFont::DemiBold));
    for (QWidget* child : {static_cast<QWidget*>(m_settings), static_cast<QWidget*>(m_arrow),
                           static_cast<QWidget*>(m_icon)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QAbstractButton::clicked, this, &AccountMenu::openMenu);
    follow();
}

// The route belongs to the window and can outlive this button. Its closed handler and layout
// callback are detached first, so that closing it does not call back into an object being
// destroyed.
AccountMenu::~AccountMenu() {
    if (m_route) {
        disconnect(m_route, nullptr, this, nullptr);
        m_route->setPageLayout({});
        m_route->close();
    }
}

PopoverCard* AccountMenu::menu() const {
    return m_menu;
}

// The window width matters only together with the narrow flag, but a change in either one triggers
// a new layout.
void AccountMenu::setNarrow(bool narrow, int windowWidth) {
    if (m_narrow == narrow && m_windowWidth == windowWidth)
        return;
    m_narrow = narrow;
    m_windowWidth = windowWidth;
    follow();
}

QString AccountMenu::shownName() const {
    if (!m_controller)
        return QStringLiteral("Brindle");
    const QString name = m_controller->state<AccountState>().displayName.trimmed();
    return name.isEmpty() ? QStringLiteral("Brindle") : name;
}

QString AccountMenu::shownAddress() const {
    return m_controller ? m_controller->state<AccountState>().accountAddress : QString();
}

// Three forms: a 36 by 36 icon, a label with arrow at height 36, or name and address with arrow at
// height 44. In the wide form a text at the 200 cap gives 8 + 200 + 14 + 18 + 8 = 248 pixels.
// paintEvent subtracts the same amounts to get its text width back, so both must change together.
QSize AccountMenu::sizeHint() const {
    if (m_narrow && m_windowWidth < kNarrowLabelFrom)
        return {kNarrowHeight, kNarrowHeight};
    if (m_narrow)
        return {kPadding + m_settings->sizeHint().width() + 12 + kArrowSize + kPadding,
                kNarrowHeight};
    const QString address = shownAddress();
    // Measured as painted: the painter resolves the fonts against the widget's.
    const QFontMetrics name(KitStyle::font(13, QFont::DemiBold).resolve(font()));
    const QFontMetrics small(KitStyle::font(11).resolve(font()));
    // The wider of the two lines decides, plus one spare pixel; past the cap, painting cuts the
    // text with an ellipsis.
    const int text = std::min(kMaxTextWidth, 1 + std::max(name.horizontalAdvance(shownName()),
                                                          small.horizontalAdvance(address)));
    return {kPadding + text + 14 + kArrowSize + kPadding, kWideHeight};
}

QSize AccountMenu::minimumSizeHint() const {
    return sizeHint();
}

void AccountMenu::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    attach();
}

// Does its work once: a controller already found ends the call, so the changed signal is not
// connected twice. When none is found the call has no effect and a later show, menu build or
// selection tries again.
void AccountMenu::attach() {
    if (m_controller || !(m_controller = AppController::of(this)))
        return;
    connect(&m_controller->state<AccountState>(), &AccountState::changed, this,
            &AccountMenu::follow);
    follow();
}

// Both events can alter the measured text widths, and a locale change also alters the tooltip.
void AccountMenu::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::FontChange)
        follow();
}

// Brings tooltip, child visibility, size and positions in line with the current state. The fixed
// size is set before the children are placed because their positions are computed from width() and
// height().
void AccountMenu::follow() {
    setToolTip(translate(this, QStringLiteral("계정 메뉴")));
    const bool iconOnly = m_narrow && m_windowWidth < kNarrowLabelFrom;
    m_icon->setVisible(iconOnly);
    m_settings->setVisible(m_narrow && !iconOnly);
    m_arrow->setVisible(!iconOnly);
    setFixedSize(sizeHint());
    const int h = height();
    m_icon->setGeometry((h - 22) / 2, (h - 22) / 2, 22, 22);
    m_arrow->setGeometry(width() - kPadding - kArrowSize, (h - kArrowSize) / 2, kArrowSize,
                         kArrowSize);
    const QSize label = m_settings->sizeHint();
    m_settings->setGeometry(kPadding, (h - label.height()) / 2, label.width(), label.height());
    update();
}

// In the narrow forms the child widgets draw the content, so only the background is painted here.
// The fill also stays while the menu is open, even when the pointer has left the button.
void AccountMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isMenuOpen()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(KitStyle::hoverFill());
        painter.drawRoundedRect(rect(), 8, 8);
    }
    if (m_narrow)
        return;
    // Name and address come from the account: drawn as plain text, cut with an ellipsis.
    const int textWidth = width() - kPadding - 14 - kArrowSize - kPadding;
    const QFont nameFont = KitStyle::font(13, QFont::DemiBold).resolve(font());
    const QFont addressFont = KitStyle::font(11).resolve(font());
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics addressMetrics(addressFont);
    const int top = (height() - nameMetrics.height() - addressMetrics.height()) / 2;
    const QString address = shownAddress();
    painter.setFont(nameFont);
    painter.setPen(KitStyle::text());
    painter.drawText(QRect(kPadding, top, textWidth, nameMetrics.height()),
                     Qt::AlignLeading | Qt::AlignVCenter,
                     nameMetrics.elidedText(shownName(), Qt::ElideRight, textWidth));
    painter.setFont(addressFont);
    painter.setPen(KitStyle::mutedText());
    painter.drawText(
        QRect(kPadding, top + nameMetrics.height(), textWidth, addressMetrics.height()),
        Qt::AlignLeading | Qt::AlignVCenter,
        addressMetrics.elidedText(address, Qt::ElideRight, textWidth));
}

// Reads the account at the moment of opening, so a changed name or right shows the next time the
// menu opens. The caller takes over the returned widget, which has no parent yet.
QWidget* AccountMenu::buildEntries() {
    attach();
    auto* column = new QWidget;
    column->setAutoFillBackground(true);
    QPalette palette = column->palette();
    palette.setColor(QPalette::Window, Qt::white);
    column->setPalette(palette);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QString address;
    QString name;
    bool managementRight = false;
    if (m_controller) {
        const AccountState& account = m_controller->state<AccountState>();
        address = account.accountAddress;
        name = account.displayName.trimmed();
        managementRight = account.hasManagementRight();
    }
    // Unlike the button, which falls back to a fixed name, the header uses the part of the address
    // before the @ sign.
    if (name.isEmpty())
        name = address.section(u'@', 0, 0);

    auto* header = new QWidget(column);
    header->setObjectName(QStringLiteral("account-menu-header"));
    header->setEnabled(false);
    header->setFixedWidth(kHeaderWidth);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(12, 8, 12, 4);
    headerLayout->setSpacing(2);
    headerLayout->addWidget(
        plainLabel(QStringLiteral("Brindle"), KitStyle::font(11), KitStyle::mutedText(), header));
    auto* nameLabel = plainLabel(name, KitStyle::font(14, QFont::Bold), KitStyle::text(), header);
    nameLabel->setObjectName(QStringLiteral("account-menu-header-name"));
    headerLayout->addWidget(nameLabel);
    headerLayout->addWidget(plainLabel(address, KitStyle::font(12), KitStyle::mutedText(), header));
    layout->addWidget(header);
    layout->addWidget(separator(column));

    for (const EntrySpec& spec : entrySpecs()) {
        const QString value = QString::fromLatin1(spec.value);
        if (!managementRight && needsManagementRight(value))
            continue;
        // Sets the sign-out entry apart from those above it.
        if (value == QLatin1String("logout"))
            layout->addWidget(separator(column));
        auto* entry = new AccountMenuEntry(spec, column);
        connect(entry, &QAbstractButton::clicked, this, [this, value] {
            // The choice may sign out and delete this button: the menu closes first.
            closeMenu();
            onSelected(value);
        });
        layout->addWidget(entry);
    }
    return column;
}

// Does nothing while a menu is open. The card is stored before the route gets its layout callback,
// because placeMenu returns early without it.
void AccountMenu::openMenu() {
    if (isMenuOpen() || !window())
        return;
    auto* route = new OverlayRoute(window());
    route->setObjectName(QStringLiteral("account-menu-route"));
    route->setTransition(120, QEasingCurve::OutCubic);
    m_menu = new PopoverCard(buildEntries(), 5, kPadding, KitStyle::outline(), route);
    m_menu->setObjectName(QStringLiteral("account-menu-card"));
    m_menu->setElevation(10);
    m_route = route;
    // The guarded pointer covers a callback that arrives after the button is gone.
    route->setPageLayout([self = QPointer(this)](OverlayRoute& shown) {
        if (self)
            self->placeMenu(shown);
    });
    // Handles every way the route can close, not just closeMenu, and repaints to drop the
    // open-state fill.
    connect(route, &OverlayRoute::closed, this, [this] {
        m_route = nullptr;
        m_menu = nullptr;
        update();
    });
    route->open();
    update();
}

void AccountMenu::closeMenu() {
    if (m_route)
        m_route->close();
}

// The card is the header width plus 9 pixels on each side, and its height is limited to the room
// left above the window margin, never below 0.
void AccountMenu::placeMenu(OverlayRoute& route) {
    if (!m_menu)
        return;
    const QRect button(mapTo(route.parentWidget(), QPoint(0, 0)), size());
    const int width = kHeaderWidth + 2 * (kPadding + 1);
    const int top = button.top() + kMenuOffset;
    const int room = std::max(0, route.height() - top - kWindowMargin);
    const QSize card = m_menu->cardSizeFor(width, room);
    // A pop-up menu lines up with the button's trailing edge, inside the window.
    const int x = std::clamp(button.right() + 1 - width, kWindowMargin,
                             std::max(kWindowMargin, route.width() - width - kWindowMargin));
    m_menu->setCardGeometry(QRect(QPoint(x, top), card));
    m_menu->show();
}

// Tries the value as a settings section first, then as one of the two actions; anything else is
// ignored. The loop relies on the section enum running without gaps from 0 to members, so a
// section added after members would not be found.
void AccountMenu::onSelected(const QString& value) {
    attach();
    for (int index = 0; index <= static_cast<int>(SettingsSection::members); ++index) {
        const auto section = static_cast<SettingsSection>(index);
        if (value == enumName(section)) {
            Q_EMIT settingsSectionRequested(section);
            return;
        }
    }
    if (value == QLatin1String("update")) {
        if (m_updateCheck)
            m_updateCheck();
        return;
    }
    // Sign-out runs detached, so this call returns without waiting for it. Without a controller
    // the choice has no effect.
    if (value == QLatin1String("logout") && m_controller)
        startDetached(m_controller->state<SignInState>().signOut(), QStringLiteral("Sign-out"));
}

} // namespace brindle
