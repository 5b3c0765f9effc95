/*
 * Keeps one content panel in step with two sources: the screen's own panel fields and the open
 * message in the mailbox state. Opening a panel finishes any pending compose promise, clears the
 * fields, sets its own and calls showPanel, which turns the fields into a key and rebuilds only
 * when the key or the compose number differs. The list and message panes are made once and kept;
 * the other panels are made on demand and deleted when replaced. Mailbox changes come in through
 * onExternalNavigation and follow, width changes through resizeEvent.
 */
#include "mailbox/views/mail_home_screen.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPromise>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "autosend/views/auto_send_screen.h"
#include "compose/views/compose_screen.h"
#include "core/app_controller.h"
#include "files/file_drawer_screen.h"
#include "mailbox/reading/message_view_pane.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_action_button.h"
#include "mailbox/views/mail_busy_overlay.h"
#include "mailbox/views/mail_folder_display_name.h"
#include "mailbox/views/mail_home_panels.h"
#include "mailbox/views/mail_list_pane.h"
#include "mailbox/views/mail_sidebar.h"
#include "mailbox/views/mail_top_bar.h"
#include "mailbox/views/move_to_folder_button.h"
#include "ui/slide_in_drawer.h"

namespace brindle {

namespace {

// The open message's move and more buttons, and its folder's name, as the list has them.
MessageViewPaneHooks messageViewPaneHooks() {
    MessageViewPaneHooks hooks;
    hooks.menus.move = [](QWidget* parent, const MailListItem& message) -> QWidget* {
        auto* trigger = new MailActionButton(QStringLiteral("이동"), true);
        trigger->setObjectName(QStringLiteral("message-move"));
        return new MoveToFolderButton(trigger, message, parent);
    };
    hooks.menus.more = [](QWidget* parent, std::function<void()> rawSource) -> QWidget* {
        auto* trigger = new MailActionButton(QStringLiteral("더보기"), true);
        trigger->setObjectName(QStringLiteral("message-more"));
        return new MessageMoreButton(trigger, std::move(rawSource), parent);
    };
    hooks.folderTitle = mailFolderDisplayName;
    return hooks;
}

} // namespace

// Each breakpoint belongs to the wider layout: 719 is narrow, 720 and 1119 are medium, 1120 is
// wide.
MailHomeScreen::LayoutMode MailHomeScreen::layoutFor(int width) {
    if (width < kMediumFrom)
        return LayoutMode::narrow;
    return width < kWideFrom ? LayoutMode::medium : LayoutMode::wide;
}

// Members are initialized in the order the class declares them. m_sidebarColumn must stay ahead of
// m_sidebar, and m_panels ahead of m_list and m_message, which take them as parents.
MailHomeScreen::MailHomeScreen(QWidget* parent)
    : QWidget(parent)
    , m_topBar(new MailTopBar(this))
    , m_sidebarColumn(new QWidget(this))
    , m_divider(new QWidget(this))
    , m_sidebar(new MailSidebar(m_sidebarColumn))
    , m_drawer(new SlideInDrawer(this))
    , m_busy(new MailBusyOverlay(this))
    , m_panels(new QStackedWidget)
    , m_list(new MailListPane(m_panels))
    , m_message(new MessageViewPane(messageViewPaneHooks(), m_panels)) {
    setObjectName(QStringLiteral("mail-home"));
    // A QWidget subclass does not draw a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#mail-home { background: white; }"));
    // A click on the screen's own area gives it the focus, so that the back keys reach
    // keyPressEvent.
    setFocusPolicy(Qt::ClickFocus);

    m_sidebarColumn->setObjectName(QStringLiteral("mail-home-sidebar-column"));
    auto* column = new QVBoxLayout(m_sidebarColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_sidebar);
    m_divider->setObjectName(QStringLiteral("mail-home-divider"));
    m_divider->setFixedWidth(1);
    m_divider->setAttribute(Qt::WA_StyledBackground);
    m_divider->setStyleSheet(QStringLiteral("background: #DDE6F2;"));
    m_drawer->setPanelWidth(kDrawerWidth);

    m_panels->setObjectName(QStringLiteral("mail-home-content"));
    m_panels->addWidget(m_list);
    m_panels->addWidget(m_message);
    m_busy->setContent(m_panels);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // Each layout fits its own widths: the minimum of the one shown must not hold the
    // window above the breakpoint that would switch it.
    page->setSizeConstraint(QLayout::SetNoConstraint);
    page->addWidget(m_topBar);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(m_sidebarColumn);
    body->addWidget(m_divider);
    body->addWidget(m_busy, 1);
    page->addLayout(body, 1);

    connect(m_topBar, &MailTopBar::drawerRequested, this, &MailHomeScreen::openSidebarDrawer);
    connect(m_topBar, &MailTopBar::showMailboxRequested, this, &MailHomeScreen::showMailbox);
    connect(m_topBar, &MailTopBar::settingsSectionRequested, this,
            &MailHomeScreen::openSettingsSection);
    connectSidebar(m_sidebar, false);
    connect(m_message, &MessageViewPane::composeRequested, this,
            [this](const ComposeRequest& request) { openComposeWindow(this, request); });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &MailHomeScreen::onLifecycleChange);

    // showPanel returns early when the key is unchanged, so key and current widget have to agree
    // before attachController can call it.
    m_panelKey = QStringLiteral("list");
    m_panels->setCurrentWidget(m_list);
    // Finding no controller here is fine: showEvent tries again.
    attachController();
}

MailHomeScreen::~MailHomeScreen() {
    // m_controller is a QPointer, so a controller destroyed earlier reads as null and the timer
    // step is skipped.
    if (m_controller)
        m_controller->state<MailboxState>().stopStatusTimer();
    // No caller of openComposeWindow waits for a form that is gone.
    completePendingCompose();
}

void MailHomeScreen::connectSidebar(MailSidebar* sidebar, bool inDrawer) {
    // A choice in the drawer's sidebar closes the drawer on the way.
    auto then = [this, inDrawer](auto action) {
        // Forwards whatever the signal carries to the member function, such as the section for
        // openSettingsSection. The drawer is closed before the action runs.
        return [this, inDrawer, action](auto... values) {
            if (inDrawer)
                m_drawer->close();
            (this->*action)(values...);
        };
    };
    connect(sidebar, &MailSidebar::showMailboxRequested, this, then(&MailHomeScreen::showMailbox));
    connect(sidebar, &MailSidebar::settingsSectionRequested, this,
            then(&MailHomeScreen::openSettingsSection));
    connect(sidebar, &MailSidebar::autoSendRequested, this, then(&MailHomeScreen::showAutoSend));
    connect(sidebar, &MailSidebar::fileDrawerRequested, this,
            then(&MailHomeScreen::showFileDrawer));
}

MailSidebar* MailHomeScreen::drawerSidebar() {
    if (!m_drawerSidebar) {
        m_drawerSidebar = new MailSidebar;
        m_drawerSidebar->setInsideDrawer(true, true);
        // showPanel updates this sidebar only once it exists, so the present state is copied in
        // when it is made.
        m_drawerSidebar->setFileDrawerShown(m_fileDrawer);
        connectSidebar(m_drawerSidebar, true);
        m_drawer->setContent(m_drawerSidebar);
    }
    return m_drawerSidebar;
}

// Runs from the constructor and on each show, so it has to be repeatable: a controller already
// attached returns early, which keeps the signals from being connected twice.
void MailHomeScreen::attachController() {
    AppController* controller = AppController::of(this);
    if (!controller || controller == m_controller)
        return;
    // Lets go of the old mailbox first, so that it neither drives this screen nor keeps its status
    // timer running for it.
    if (m_controller) {
        MailboxState& previous = m_controller->state<MailboxState>();
        disconnect(&previous, nullptr, this, nullptr);
        previous.stopStatusTimer();
    }
    m_controller = controller;
    MailboxState& mailbox = controller->state<MailboxState>();
    // Taken before connecting, so that a navigation from before this point does not count as a new
    // one.
    m_navigationGeneration = mailbox.navigationGeneration;
    // Direct connections run in the order they were made: for a single change,
    // onExternalNavigation clears the covering panels before follow looks at the state.
    connect(&mailbox, &MailboxState::changed, this, &MailHomeScreen::onExternalNavigation);
    connect(&mailbox, &MailboxState::changed, this, &MailHomeScreen::follow);
    mailbox.startStatusTimer();
    // The present state is taken over by hand, without waiting for the next changed signal.
    follow();
}

void MailHomeScreen::onExternalNavigation() {
    if (!m_controller)
        return;
    const int generation = m_controller->state<MailboxState>().navigationGeneration;
    // changed also comes for other reasons; only a new number means a navigation. With 4 stored,
    // reading 4 leaves the panels alone, while reading 5 closes them.
    if (generation == m_navigationGeneration)
        return;
    // A clicked notification opened a message: whatever hides it goes.
    m_navigationGeneration = generation;
    m_drawer->close();
    completePendingCompose();
    clearPanels();
    showPanel();
}

void MailHomeScreen::follow() {
    if (!m_controller)
        return;
    m_busy->setBusy(m_controller->state<MailboxState>().mailboxLoading);
    showPanel();
}

void MailHomeScreen::onLifecycleChange(Qt::ApplicationState state) {
    if (!m_controller)
        return;
    MailboxState& mailbox = m_controller->state<MailboxState>();
    // A return to the foreground is passed on only while this screen is visible; the other states
    // are passed on even when it is hidden.
    if (state == Qt::ApplicationActive) {
        if (isVisible())
            mailbox.onLifecycleChange(state);
        return;
    }
    mailbox.onLifecycleChange(state);
}

QFuture<void> MailHomeScreen::openCompose(ComposeRequest request) {
    // Comes before m_pendingCompose is replaced: a QPromise destroyed unfinished cancels its
    // future, and the earlier caller should see it finish normally.
    completePendingCompose();
    auto pending = std::make_shared<QPromise<void>>();
    pending->start();
    QFuture<void> future = pending->future();
    m_pendingCompose = pending;
    clearPanels();
    m_compose = std::make_shared<const ComposeRequest>(std::move(request));
    // A second request has the same "compose" key, so only this number tells showPanel to build a
    // new form. It must be raised before that call.
    ++m_composeSerial;
    showPanel();
    return future;
}

void MailHomeScreen::completePendingCompose() {
    // Emptied before finishing, so that a continuation run by finish() which comes back here finds
    // nothing left to finish.
    const std::shared_ptr<QPromise<void>> pending = std::exchange(m_pendingCompose, nullptr);
    if (pending && !pending->future().isFinished())
        pending->finish();
}

void MailHomeScreen::closeCompose() {
    if (!m_compose)
        return;
    m_compose.reset();
    // The form leaves the screen before its caller is told, so code waiting on the future already
    // finds the panel beneath it.
    showPanel();
    completePendingCompose();
}

// Changes only the fields; a caller has to follow with showPanel. The mailbox's open message is
// not touched, so showMailbox leads back to that message when there is one, and to the list
// otherwise.
void MailHomeScreen::clearPanels() {
    m_compose.reset();
    m_settings.reset();
    m_autoSend = false;
    m_fileDrawer = false;
}

void MailHomeScreen::showMailbox() {
    completePendingCompose();
    clearPanels();
    showPanel();
}

void MailHomeScreen::showFileDrawer() {
    completePendingCompose();
    clearPanels();
    m_fileDrawer = true;
    showPanel();
}

void MailHomeScreen::showAutoSend() {
    completePendingCompose();
    clearPanels();
    m_autoSend = true;
    showPanel();
}

void MailHomeScreen::openSettingsSection(SettingsSection section) {
    completePendingCompose();
    clearPanels();
    m_settings = section;
    showPanel();
}

void MailHomeScreen::openSidebarDrawer() {
    // The wider layouts already show the sidebar in its column.
    if (m_layout != LayoutMode::narrow)
        return;
    // Called for its effect: the first call builds the sidebar and puts it in the drawer.
    drawerSidebar();
    m_drawer->open();
}

// Takes one step per call. With a message open behind the settings, the first call closes the
// message, the second leaves the settings and a third returns false. showPanel is not called after
// closeMessage; the screen follows through the mailbox's changed signal.
bool MailHomeScreen::handleBack() {
    if (m_compose) {
        closeCompose();
        return true;
    }
    if (m_controller && m_controller->state<MailboxState>().openMessage) {
        m_controller->state<MailboxState>().closeMessage();
        return true;
    }
    if (m_settings || m_autoSend || m_fileDrawer) {
        showMailbox();
        return true;
    }
    return false;
}

// Tests the same conditions as handleBack. A new kind of panel needs its field here, in
// handleBack, in clearPanels and in showPanel.
bool MailHomeScreen::mayClose() const {
    const bool messageOpen =
        m_controller && m_controller->state<MailboxState>().openMessage.has_value();
    return !m_compose && !m_settings && !m_autoSend && !m_fileDrawer && !messageOpen;
}

QWidget* MailHomeScreen::contentPanel() const {
    return m_panels->currentWidget();
}

void MailHomeScreen::showPanel() {
    const std::optional<MailListItem> open =
        m_controller ? m_controller->state<MailboxState>().openMessage : std::nullopt;
    QString key;
    // The order of the tests is the priority: a message opened while a form is shown stays behind
    // it until the form closes.
    if (m_compose)
        key = QStringLiteral("compose");
    else if (m_autoSend)
        key = QStringLiteral("auto-send");
    else if (m_fileDrawer)
        key = QStringLiteral("file-drawer");
    else if (m_settings)
        key = QStringLiteral("settings");
    else if (open)
        key = QStringLiteral("message");
    else
        key = QStringLiteral("list");

    // Done ahead of the early return below, so that both sidebars are right even when the panel
    // stays.
    m_sidebar->setFileDrawerShown(m_fileDrawer);
    if (m_drawerSidebar)
        m_drawerSidebar->setFileDrawerShown(m_fileDrawer);

    // Rebuilds for other reasons keep the shown panel as it is; a new compose request
    // starts a fresh form.
    const bool same = key == m_panelKey &&
                      (key != QLatin1String("compose") || m_panelComposeSerial == m_composeSerial);
    if (same) {
        // All sections share one key, so a change of section arrives here and reuses the widget.
        // The cast holds because m_panel was made as this type whenever the shown key is
        // "settings".
        if (key == QLatin1String("settings"))
            static_cast<SettingsPanelPlaceholder*>(m_panel.data())->setSection(*m_settings);
        return;
    }

    // Stays null for "message" and "list", whose panes live in the stack permanently.
    QWidget* made = nullptr;
    if (key == QLatin1String("compose"))
        made = new ComposeScreen(
            *m_compose, [this] { closeCompose(); }, m_panels);
    else if (key == QLatin1String("auto-send"))
        made = new AutoSendScreen(m_panels);
    else if (key == QLatin1String("file-drawer"))
        made = new FileDrawerScreen(m_panels);
    else if (key == QLatin1String("settings"))
        made = new SettingsPanelPlaceholder(*m_settings, m_panels);

    // The old panel may be the sender of what brought us here: it goes later.
    if (m_panel) {
        // Deletion waits for the event loop, so the old panel is hidden and taken out of the stack
        // now.
        m_panel->hide();
        m_panels->removeWidget(m_panel);
        m_panel->deleteLater();
    }
    m_panel = made;
    m_panelKey = key;
    m_panelComposeSerial = m_composeSerial;
    if (made) {
        m_panels->addWidget(made);
        m_panels->setCurrentWidget(made);
    } else if (key == QLatin1String("message")) {
        m_panels->setCurrentWidget(m_message);
    } else {
        m_panels->setCurrentWidget(m_list);
    }
}

// Keeps the contents' own minimum from being reported upward, so that the screen can shrink to the
// narrow widths.
QSize MailHomeScreen::minimumSizeHint() const {
    return {0, 0};
}

void MailHomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_topBar->setWindowWidth(width());
    const LayoutMode mode = layoutFor(width());
    // m_layout starts as wide, so a first size of 1200 would look like no change; m_layoutApplied
    // makes the first pass run all the same.
    if (mode != m_layout || !m_layoutApplied) {
        m_layout = mode;
        m_layoutApplied = true;
        applyLayout();
    }
}

void MailHomeScreen::applyLayout() {
    const bool narrow = m_layout == LayoutMode::narrow;
    m_sidebarColumn->setVisible(!narrow);
    m_divider->setVisible(!narrow);
    // The column's sidebar is back, so a drawer left open from the narrow layout closes. The
    // column is 78 wide as a rail and 295 in full.
    if (!narrow) {
        m_drawer->close();
        const bool rail = m_layout == LayoutMode::medium;
        m_sidebarColumn->setFixedWidth(rail ? kRailWidth : kSidebarWidth);
        m_sidebar->setRailMode(rail);
    }
    m_list->setCompact(narrow);
    m_message->setCompact(narrow);
}

// The screen may have been built before it stood under a parent that leads to a controller, or may
// have been moved since.
void MailHomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    attachController();
}

void MailHomeScreen::keyPressEvent(QKeyEvent* event) {
    // Modifiers are compared as a whole: Alt+Left counts as back, Ctrl+Alt+Left does not. When
    // there is nothing to go back from, the key goes on to the base class like any other.
    const bool back = event->key() == Qt::Key_Escape ||
                      (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier) ||
                      event->key() == Qt::Key_Back;
    if (back && handleBack()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MailHomeScreen::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::BackButton && handleBack()) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace brindle
