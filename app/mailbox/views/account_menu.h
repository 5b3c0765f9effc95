#pragma once

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QString>

#include "base/app_enums.h"

class QLabel;

namespace brindle {

class AppController;
class GlyphView;
class OverlayRoute;
class PopoverCard;
class TranslatedText;

// The console section's title as the account menu names it.
QString settingsSectionTitle(SettingsSection section);

// The account's button at the end of the top bar and its menu of console sections,
// the update check and sign-out.
class AccountMenu : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kEntryHeight = 48;
    static constexpr int kHeaderWidth = 220;
    static constexpr int kMenuOffset = 45;

    // The selectable entries' values in menu order; the domain and members entries only
    // for an account with the management right.
    static QList<QString> entryValues(bool managementRight);

    explicit AccountMenu(QWidget* parent = nullptr);
    ~AccountMenu() override;

    // The top bar's layout: the name and address, "설정" from 480 wide, else the icon.
    void setNarrow(bool narrow, int windowWidth);
    // The update check; none leaves the entry without effect.
    void setUpdateCheck(std::function<void()> check) { m_updateCheck = std::move(check); }

    bool isMenuOpen() const { return !m_route.isNull(); }
    PopoverCard* menu() const;
    void openMenu();
    void onSelected(const QString& value);

    QString shownName() const;
    QString shownAddress() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void settingsSectionRequested(brindle::SettingsSection section);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void attach();
    void follow();
    void placeMenu(OverlayRoute& route);
    QWidget* buildEntries();
    void closeMenu();

    QPointer<AppController> m_controller;
    QLabel* m_name;
    QLabel* m_address;
    TranslatedText* m_settings;
    GlyphView* m_arrow;
    GlyphView* m_icon;
    QPointer<OverlayRoute> m_route;
    QPointer<PopoverCard> m_menu;
    std::function<void()> m_updateCheck;
    bool m_narrow = false;
    int m_windowWidth = 0;
};

} // namespace brindle
