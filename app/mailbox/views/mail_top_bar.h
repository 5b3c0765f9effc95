#pragma once

#include <functional>

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "base/app_enums.h"

class QLineEdit;
class QSpacerItem;
class QToolButton;

namespace brindle {

class AccountMenu;
class AppController;
class AppLogo;

using UrlOpener = std::function<void(const QUrl&)>;

// The user guide on the service's public site.
QUrl userGuideUrl();
// Hands the guide to the system's browser; whether it opened is not checked.
void openUserGuide(const UrlOpener& opener = {});

// The bar across the top of the mail home: the logo, the search, the refresh, the
// guide and the account menu. In the narrow layout the search is a page of its own
// and a menu button opens the sidebar drawer.
class MailTopBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 60;
    static constexpr int kMaxSearchWidth = 640;

    explicit MailTopBar(QWidget* parent = nullptr);

    // The layout for the window's width: narrow below 720, the logo alone below 1120.
    void setWindowWidth(int width);
    bool isNarrow() const { return m_narrow; }
    AccountMenu* accountMenu() const { return m_account; }
    AppLogo* logo() const { return m_logo; }
    // Tests keep the guide from reaching a real browser.
    void setUrlOpener(UrlOpener opener) { m_opener = std::move(opener); }

Q_SIGNALS:
    void drawerRequested();
    void showMailboxRequested();
    void settingsSectionRequested(brindle::SettingsSection section);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void attach();
    void follow();
    void retranslate();
    QToolButton* iconButton(const char* key, int iconSize);

    QPointer<AppController> m_controller;
    QToolButton* m_menuButton;
    QToolButton* m_logoButton;
    AppLogo* m_logo;
    QLineEdit* m_search;
    QToolButton* m_searchOpen;
    QToolButton* m_refresh;
    QToolButton* m_guide;
    AccountMenu* m_account;
    QSpacerItem* m_leading;
    QSpacerItem* m_afterMenu;
    QSpacerItem* m_afterLogo;
    QSpacerItem* m_afterGuide;
    UrlOpener m_opener;
    bool m_narrow = false;
    int m_width = -1;
};

} // namespace brindle
