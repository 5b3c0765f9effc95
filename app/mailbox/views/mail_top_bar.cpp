/*
 * Lays out the bar above the mail home and ties its controls to the mailbox state. The bar looks
 * up its AppController lazily: attach runs when the bar is shown and again before a search edit or
 * a refresh, and after it succeeds follow copies the state into the field and the refresh button
 * on each change. Typing goes the other way, from the field into the state. setWindowWidth turns
 * one width into three forms by showing, hiding and resizing the same widgets and spacers. Menu,
 * logo and settings requests leave as signals for the owner to handle.
 */
#include "mailbox/views/mail_top_bar.h"

#include <QAction>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include "base/build_settings.h"
#include "base/detached_task.h"
#include "core/app_controller.h"
#include "i18n/translate.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/account_menu.h"
#include "mailbox/views/app_logo.h"
#include "mailbox/views/mail_search_screen.h"
#include "ui/app_theme.h"
#include "ui/icon.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

// 719 is narrow, 720 and 1119 get the middle form, and 1120 is wide.
constexpr int kNarrowBelow = 720;
constexpr int kWideFrom = 1120;
constexpr int kIconBox = 36;

} // namespace

// Trailing slashes are cut before the guide's part is added, so a site path of "/app/" gives
// "/app/guide" and "/" or an empty path gives "/guide", never a double slash. Only the path is
// replaced; the rest of the site's URL stays.
QUrl userGuideUrl() {
    QUrl url(BuildSettings::publicSiteUrl());
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QStringLiteral("/guide"));
    return url;
}

// An empty opener means the system's browser. It has to be tested first, since calling an empty
// std::function throws.
void openUserGuide(const UrlOpener& opener) {
    const QUrl url = userGuideUrl();
    if (opener)
        opener(url);
    else
        QDesktopServices::openUrl(url);
}

// The spacers start without an owner and pass to the row layout with addItem. Their first sizes do
// not last: setWindowWidth at the end of the constructor sets all four.
MailTopBar::MailTopBar(QWidget* parent)
    : QWidget(parent)
    , m_leading(new QSpacerItem(4, 0, QSizePolicy::Fixed, QSizePolicy::Minimum))
    , m_afterMenu(new QSpacerItem(7, 0, QSizePolicy::Fixed, QSizePolicy::Minimum))
    , m_afterLogo(new QSpacerItem(180, 0, QSizePolicy::Fixed, QSizePolicy::Minimum))
    , m_afterGuide(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum)) {
    setObjectName(QStringLiteral("mail-top-bar"));
    setFixedHeight(kHeight);

    m_menuButton = iconButton("mail-top-bar-drawer", 18);
    m_menuButton->setIcon(iconFor(Glyph::menu));
    connect(m_menuButton, &QToolButton::clicked, this, &MailTopBar::drawerRequested);

    m_logoButton = new QToolButton(this);
    m_logoButton->setObjectName(QStringLiteral("mail-top-bar-logo"));
    m_logoButton->setAutoRaise(true);
    m_logoButton->setCursor(Qt::PointingHandCursor);
    m_logoButton->setAccessibleName(QStringLiteral("Brindle"));
    m_logoButton->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 8px; padding: 4px; }"
                       "QToolButton:hover { background: #F5F8FD; }"));
    m_logo = new AppLogo(24, 18, 3, m_logoButton);
    // The logo lies over its button, so it lets the mouse through for the click to arrive.
    m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* logoLayout = new QHBoxLayout(m_logoButton);
    logoLayout->setContentsMargins(4, 4, 4, 4);
    logoLayout->addWidget(m_logo);
    connect(m_logoButton, &QToolButton::clicked, this, &MailTopBar::showMailboxRequested);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("mail-top-bar-search"));
    m_search->setMaximumWidth(kMaxSearchWidth);
    m_search->setMinimumWidth(120);
    m_search->setFixedHeight(40);
    m_search->addAction(iconFor(Glyph::search, KitStyle::mutedText()), QLineEdit::LeadingPosition);
    m_search->setStyleSheet(QStringLiteral(
        "QLineEdit { background: #F5F8FD; border: 1px solid #DDE6F2; border-radius: 10px;"
        " padding: 0 10px; font-size: 13px; }"
        "QLineEdit:focus { background: white; border: 1px solid #2F6DF6; }"));
    // textEdited fires for typing but not for setText, so the text that follow writes into the
    // field does not come back here as a new query.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        attach();
        if (m_controller)
            m_controller->state<MailboxState>().setSearchQuery(text);
    });

    m_searchOpen = iconButton("mail-top-bar-search-open", 20);
    m_searchOpen->setIcon(iconFor(Glyph::search));
    connect(m_searchOpen, &QToolButton::clicked, this,
            [this] { startDetached(openMailSearch(this), QStringLiteral("Mail search page")); });

    m_refresh = iconButton("mail-top-bar-refresh", 20);
    m_refresh->setIcon(iconFor(Glyph::refresh));
    connect(m_refresh, &QToolButton::clicked, this, [this] {
        attach();
        if (m_controller)
            startDetached(m_controller->state<MailboxState>().refreshAllMail(),
                          QStringLiteral("Mailbox refresh"));
    });

    m_guide = iconButton("mail-top-bar-guide", 20);
    m_guide->setIcon(iconFor(Glyph::help));
    // m_opener is read at the click, so an opener set after construction is used too.
    connect(m_guide, &QToolButton::clicked, this, [this] { openUserGuide(m_opener); });

    m_account = new AccountMenu(this);
    connect(m_account, &AccountMenu::settingsSectionRequested, this,
            &MailTopBar::settingsSectionRequested);

    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->addItem(m_leading);
    row->addWidget(m_menuButton);
    row->addItem(m_afterMenu);
    row->addWidget(m_logoButton);
    row->addItem(m_afterLogo);
    // Spare width is shared 3 to 1 between the field and the stretch until the field reaches its
    // maximum. With the field hidden, the stretch takes it all and keeps the buttons on the
    // trailing side.
    row->addWidget(m_search, 3);
    row->addStretch(1);
    row->addWidget(m_searchOpen);
    row->addWidget(m_refresh);
    row->addWidget(m_guide);
    row->addItem(m_afterGuide);
    row->addWidget(m_account);
    retranslate();
    // Needs the layout and all the widgets in place. The wide form holds until the owner reports
    // the real width.
    setWindowWidth(kWideFrom);
}

QToolButton* MailTopBar::iconButton(const char* key, int iconSize) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(key));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(kIconBox, kIconBox);
    button->setIconSize(QSize(iconSize, iconSize));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 18px; }"
                                         "QToolButton:hover { background: #F5F8FD; }"));
    return button;
}

// Does nothing for an unchanged width; m_width starts at -1, so the constructor's call goes
// through. A change within one form still runs, because the account menu is given the exact width.
void MailTopBar::setWindowWidth(int width) {
    if (width == m_width)
        return;
    m_width = width;
    m_narrow = width < kNarrowBelow;
    const bool wide = width >= kWideFrom;
    layout()->setContentsMargins(m_narrow ? 12 : 16, 0, m_narrow ? 12 : 16, 0);
    m_menuButton->setVisible(m_narrow);
    m_searchOpen->setVisible(m_narrow);
    m_search->setVisible(!m_narrow);
    m_refresh->setVisible(!m_narrow);
    m_leading->changeSize(m_narrow ? 0 : 4, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_afterMenu->changeSize(m_narrow ? 7 : 0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // Narrow gives no gap after the logo, the middle form 32 and the wide form 180.
    m_afterLogo->changeSize(m_narrow ? 0 : (wide ? 180 : 32), 0, QSizePolicy::Fixed,
                            QSizePolicy::Minimum);
    m_afterGuide->changeSize(m_narrow ? 2 : 0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // Must come before sizeHint is read below, which depends on the logo's form. The 8 added there
    // is the button layout's margin of 4 on both sides: a logo of 100 by 24 would need a button of
    // 108 by 32.
    m_logo->setIconOnly(!m_narrow && !wide);
    // A tool button does not size itself by its layout.
    m_logoButton->setFixedSize(m_logo->sizeHint() + QSize(8, 8));
    m_account->setNarrow(m_narrow, width);
    // Spacers resized by changeSize take effect only after the layout is invalidated.
    layout()->invalidate();
}

void MailTopBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The divider is the bottom pixel row, inside the bar's own height: y 59 of 60.
    painter.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::divider());
}

void MailTopBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    attach();
}

void MailTopBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        retranslate();
}

// Connects once: a held controller ends the call at once, so repeated calls add no second
// connection. When none is found the pointer stays null and the next call tries again. The closing
// follow picks up the state as it already is, without waiting for a change.
void MailTopBar::attach() {
    if (m_controller || !(m_controller = AppController::of(this)))
        return;
    connect(&m_controller->state<MailboxState>(), &MailboxState::changed, this,
            &MailTopBar::follow);
    follow();
}

// While the user types, the state's change comes back here with the text already in the field. The
// comparison skips setText then, which would move the cursor to the end.
void MailTopBar::follow() {
    if (!m_controller)
        return;
    const MailboxState& mailbox = m_controller->state<MailboxState>();
    m_refresh->setEnabled(!mailbox.mailboxLoading);
    // The field shows the controller's search: a folder change empties it.
    if (m_search->text() != mailbox.searchQuery)
        m_search->setText(mailbox.searchQuery);
}

// Runs at construction and on each locale change, so a new tooltip or placeholder belongs here.
void MailTopBar::retranslate() {
    m_menuButton->setToolTip(translate(this, QStringLiteral("메일함 메뉴 열기")));
    m_searchOpen->setToolTip(translate(this, QStringLiteral("검색 열기")));
    m_refresh->setToolTip(translate(this, QStringLiteral("새로고침")));
    m_guide->setToolTip(translate(this, QStringLiteral("사용 가이드")));
    m_search->setPlaceholderText(translate(this, QStringLiteral("메일 검색")));
}

} // namespace brindle
