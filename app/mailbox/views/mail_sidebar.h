#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "base/app_enums.h"
#include "mailbox/model/mail_folder.h"

class QFrame;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace brindle {

class MailSidebarFolderHeader;
class MailSidebarFolderRow;
class MailSidebarNavItem;
class MailSidebarUsageCard;
class NewMailboxField;

// The mailbox sidebar: compose, the folders with their counts, the custom folders,
// spam and trash, and the usage card; full, as a rail, or inside the narrow drawer.
// It holds no mailbox data: every change of the mailbox state rebuilds it in place.
class MailSidebar : public QWidget {
    Q_OBJECT

public:
    explicit MailSidebar(QWidget* parent = nullptr);

    void setRailMode(bool rail);
    // Inside the drawer, entries, folder rows and the assistant close the drawer that
    // holds the sidebar; the header shows the logo and a close button.
    void setInsideDrawer(bool insideDrawer, bool drawerHeader);
    void setFileDrawerShown(bool shown);

    bool isRailMode() const { return m_rail; }
    bool isNewMailboxFieldOpen() const { return m_newMailboxFieldOpen; }
    bool isAddingFolder() const { return m_addingFolder; }
    // The folder rows in the order shown, hidden ones left out.
    QList<MailSidebarFolderRow*> shownFolderRows() const;

    // Folders named or keyed for archiving have no row.
    static bool isArchiveFolder(const MailFolder& folder);

Q_SIGNALS:
    void showMailboxRequested();
    void settingsSectionRequested(brindle::SettingsSection section);
    void autoSendRequested();
    void fileDrawerRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void follow();
    void followMode();
    void retranslate();
    void syncRows(QWidget* group, const QList<MailFolder>& folders);
    MailSidebarFolderRow* makeRow(QWidget* group);
    void openFolder(const MailFolder& folder);
    void openNewMailboxField();
    void closeDrawer();
    QCoro::Task<> submitNewMailbox(QString text);
    QCoro::Task<> deleteFolderAsked(MailFolder folder);

    QWidget* m_drawerHeader;
    QPushButton* m_logo;
    QToolButton* m_drawerClose;
    QVBoxLayout* m_top;
    QPushButton* m_compose;
    MailSidebarNavItem* m_fileDrawer;
    QScrollArea* m_scroll;
    QVBoxLayout* m_listLayout;
    QWidget* m_systemGroup;
    MailSidebarFolderHeader* m_folderHeader;
    NewMailboxField* m_newMailbox;
    QFrame* m_railDivider;
    QWidget* m_customGroup;
    QFrame* m_divider;
    QWidget* m_trashGroup;
    MailSidebarNavItem* m_autoSend;
    MailSidebarUsageCard* m_usageCard;

    bool m_followed = false;
    bool m_rail = false;
    bool m_insideDrawer = false;
    bool m_drawerHeaderShown = false;
    bool m_fileDrawerShown = false;
    bool m_newMailboxFieldOpen = false;
    bool m_addingFolder = false;
};

} // namespace brindle
