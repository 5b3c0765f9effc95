#pragma once

#include <memory>
#include <optional>

#include <QFuture>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/app_enums.h"
#include "mailbox/views/mail_home_scope.h"

class QStackedWidget;

template <typename T>
class QPromise;

namespace brindle {

class AppController;
class MailBusyOverlay;
class MailListPane;
class MailSidebar;
class MailTopBar;
class MessageViewPane;
class SlideInDrawer;

// The signed-in main window: the top bar, the sidebar (a drawer when narrow, a rail
// when medium, full when wide) and one content panel. It owns which panel shows: the
// compose form, the scheduled sending, the file drawer or the console when one is
// open (at most one at a time), else the open message, else the list.
class MailHomeScreen : public QWidget {
    Q_OBJECT

public:
    enum class LayoutMode { narrow, medium, wide };
    static constexpr int kMediumFrom = 720;
    static constexpr int kWideFrom = 1120;
    static constexpr int kRailWidth = 78;
    static constexpr int kSidebarWidth = 295;
    static constexpr int kDrawerWidth = 252;
    // The console shows its section list beside the pane from this width.
    static constexpr int kWideConsoleFrom = 1280;

    static LayoutMode layoutFor(int width);

    explicit MailHomeScreen(QWidget* parent = nullptr);
    ~MailHomeScreen() override;

    LayoutMode layoutMode() const { return m_layout; }

    // Opens a fresh compose form; the previous caller's future finishes. The returned
    // one finishes when this form closes or is replaced.
    QFuture<void> openCompose(ComposeRequest request = {});
    void completePendingCompose();
    void closeCompose();
    void showMailbox();
    void showFileDrawer();
    void showAutoSend();
    void openSettingsSection(SettingsSection section);
    void openSidebarDrawer();
    // One step back: compose, then the open message (even behind another panel), then
    // the other panels. False when there is nothing to go back from.
    bool handleBack();
    // Nothing is open that back would close.
    bool mayClose() const;
    // The application went to or came from the background.
    void onLifecycleChange(Qt::ApplicationState state);

    const ComposeRequest* composeRequest() const { return m_compose.get(); }
    std::optional<SettingsSection> settingsSection() const { return m_settings; }
    bool isAutoSendShown() const { return m_autoSend; }
    bool isFileDrawerShown() const { return m_fileDrawer; }
    // "compose", "auto-send", "file-drawer", "settings", "message" or "list".
    QString contentKey() const { return m_panelKey; }
    QWidget* contentPanel() const;

    MailTopBar* topBar() const { return m_topBar; }
    MailSidebar* sidebar() const { return m_sidebar; }
    SlideInDrawer* sidebarDrawer() const { return m_drawer; }
    MailBusyOverlay* busyOverlay() const { return m_busy; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void attachController();
    void onExternalNavigation();
    void follow();
    void applyLayout();
    void showPanel();
    void clearPanels();
    MailSidebar* drawerSidebar();
    void connectSidebar(MailSidebar* sidebar, bool inDrawer);

    std::shared_ptr<const ComposeRequest> m_compose;
    // Each request's number: a new request gets a fresh form.
    int m_composeSerial = 0;
    std::optional<SettingsSection> m_settings;
    bool m_autoSend = false;
    bool m_fileDrawer = false;
    std::shared_ptr<QPromise<void>> m_pendingCompose;
    QPointer<AppController> m_controller;
    int m_navigationGeneration = 0;

    LayoutMode m_layout = LayoutMode::wide;
    bool m_layoutApplied = false;
    MailTopBar* m_topBar;
    QWidget* m_sidebarColumn;
    QWidget* m_divider;
    MailSidebar* m_sidebar;
    MailSidebar* m_drawerSidebar = nullptr;
    SlideInDrawer* m_drawer;
    MailBusyOverlay* m_busy;
    QStackedWidget* m_panels;
    MailListPane* m_list;
    MessageViewPane* m_message;
    QPointer<QWidget> m_panel;
    QString m_panelKey;
    int m_panelComposeSerial = 0;
};

} // namespace brindle
