/*
 * Shows the mail folders and the entries around them as a full column, a narrow rail or the
 * content of a drawer. A notice from the mailbox or account state, or a local change, leads to
 * follow(), which sorts the folders into three groups, syncs their rows and decides what shows. A
 * change of mode goes through followMode(), which restyles the fixed entries and ends in follow().
 * Entries that lead elsewhere also close the drawer. Adding and deleting a folder are coroutines,
 * which check after each wait that the sidebar still exists.
 */
#include "mailbox/views/mail_sidebar.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "account/account_state.h"
#include "base/detached_task.h"
#include "core/app_controller.h"
#include "i18n/translate.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_folder_delete_dialog.h"
#include "mailbox/views/mail_home_scope.h"
#include "mailbox/views/mail_sidebar_folder_header.h"
#include "mailbox/views/mail_sidebar_folder_row.h"
#include "mailbox/views/mail_sidebar_nav_item.h"
#include "mailbox/views/mail_sidebar_usage_card.h"
#include "mailbox/views/mail_usage.h"
#include "mailbox/views/new_mailbox_field.h"
#include "ui/app_theme.h"
#include "ui/icon.h"
#include "ui/kit_style.h"
#include "ui/overlay_route.h"

namespace brindle {

namespace {

constexpr int kSidePadding = 12;
constexpr int kRailItem = 52;

// syncRows() casts this layout back to a QVBoxLayout and takes each item in it for a folder row,
// so nothing else may be added to a group.
QWidget* group(QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    return widget;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setProperty("divider", true);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(AppTheme::divider().name()));
    return line;
}

bool isSystemGroup(MailFolderKind kind) {
    return kind == MailFolderKind::all || kind == MailFolderKind::inbox ||
           kind == MailFolderKind::sent || kind == MailFolderKind::drafts;
}

bool isTrashGroup(MailFolderKind kind) {
    return kind == MailFolderKind::spam || kind == MailFolderKind::trash;
}

} // namespace

// Builds the widgets of all modes together; followMode() at the end only shows, hides and restyles
// them. Folder rows are not made here but in follow(), which needs a controller.
MailSidebar::MailSidebar(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mail-sidebar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#mail-sidebar{background:white;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_drawerHeader = new QWidget(this);
    m_drawerHeader->setObjectName(QStringLiteral("sidebar-drawer-header"));
    m_drawerHeader->setFixedHeight(60);
    auto* headerRow = new QHBoxLayout(m_drawerHeader);
    headerRow->setContentsMargins(14, 0, 8, 0);
    m_logo = new QPushButton(m_drawerHeader);
    m_logo->setObjectName(QStringLiteral("sidebar-drawer-logo"));
    m_logo->setFlat(true);
    m_logo->setCursor(Qt::PointingHandCursor);
    m_logo->setAccessibleName(QStringLiteral("Brindle"));
    QFont logoFont = KitStyle::font(20, QFont::ExtraBold);
    logoFont.setLetterSpacing(QFont::AbsoluteSpacing, -1.2);
    m_logo->setFont(logoFont);
    m_logo->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:8px;color:%1;"
                                         "padding:4px 6px;background:transparent;}"
                                         "QPushButton:hover{background:%2;}")
                              .arg(AppTheme::accent().name(), KitStyle::hoverFill().name()));
    m_drawerClose = new QToolButton(m_drawerHeader);
    m_drawerClose->setObjectName(QStringLiteral("sidebar-drawer-close"));
    m_drawerClose->setAutoRaise(true);
    m_drawerClose->setIcon(iconFor(Glyph::close, KitStyle::secondaryText()));
    m_drawerClose->setIconSize(QSize(20, 20));
    m_drawerClose->setFixedSize(36, 36);
    m_drawerClose->setCursor(Qt::PointingHandCursor);
    headerRow->addWidget(m_logo);
    headerRow->addStretch();
    headerRow->addWidget(m_drawerClose);
    layout->addWidget(m_drawerHeader);
    connect(m_logo, &QPushButton::clicked, this, [this] {
        Q_EMIT showMailboxRequested();
        closeDrawer();
    });
    connect(m_drawerClose, &QToolButton::clicked, this, &MailSidebar::closeDrawer);

    // Kept in a member because followMode() changes its margins and alignments.
    auto* top = m_top = new QVBoxLayout;
    top->setContentsMargins(kSidePadding, 12, kSidePadding, 6);
    top->setSpacing(6);
    m_compose = new QPushButton(this);
    m_compose->setObjectName(QStringLiteral("sidebar-compose"));
    m_compose->setCursor(Qt::PointingHandCursor);
    m_compose->setIcon(iconFor(Glyph::compose, Qt::white));
    m_compose->setIconSize(QSize(20, 20));
    m_compose->setFont(KitStyle::font(15, QFont::Bold));
    top->addWidget(m_compose, 0, Qt::AlignHCenter);
    connect(m_compose, &QPushButton::clicked, this, [this] {
        openComposeWindow(this);
        closeDrawer();
    });
    m_fileDrawer = new MailSidebarNavItem(Glyph::fileDrawer, QStringLiteral("파일서랍"), this);
    m_fileDrawer->setObjectName(QStringLiteral("sidebar-file-drawer"));
    top->addWidget(m_fileDrawer);
    connect(m_fileDrawer, &MailSidebarNavItem::clicked, this, [this] {
        closeDrawer();
        Q_EMIT fileDrawerRequested();
    });
    layout->addLayout(top);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("sidebar-folders"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:white;}"));
    auto* list = new QWidget(m_scroll);
    list->setObjectName(QStringLiteral("sidebar-folder-list"));
    list->setStyleSheet(QStringLiteral("#sidebar-folder-list{background:white;}"));
    m_listLayout = new QVBoxLayout(list);
    m_listLayout->setContentsMargins(kSidePadding, 0, kSidePadding, 8);
    m_listLayout->setSpacing(0);
    m_systemGroup = group(list);
    m_folderHeader = new MailSidebarFolderHeader(list);
    m_newMailbox = new NewMailboxField(list);
    m_railDivider = divider(list);
    m_customGroup = group(list);
    m_divider = divider(list);
    m_trashGroup = group(list);
    m_autoSend = new MailSidebarNavItem(Glyph::autoSend, QStringLiteral("자동발송 예약"), list);
    m_autoSend->setObjectName(QStringLiteral("sidebar-auto-send"));
    // The order of these calls is the order on screen. The rail shows m_railDivider in the place
    // where the full column has the folder header and the field for a new folder.
    m_listLayout->addWidget(m_systemGroup);
    m_listLayout->addSpacing(10);
    m_listLayout->addWidget(m_folderHeader);
    m_listLayout->addWidget(m_newMailbox);
    m_listLayout->addWidget(m_railDivider);
    m_listLayout->addWidget(m_customGroup);
    m_listLayout->addSpacing(10);
    m_listLayout->addWidget(m_divider);
    m_listLayout->addSpacing(8);
    m_listLayout->addWidget(m_trashGroup);
    m_listLayout->addWidget(m_autoSend);
    m_listLayout->addStretch();
    m_scroll->setWidget(list);
    layout->addWidget(m_scroll, 1);
    connect(m_autoSend, &MailSidebarNavItem::clicked, this, [this] {
        closeDrawer();
        Q_EMIT autoSendRequested();
    });

    m_usageCard = new MailSidebarUsageCard(this);
    layout->addWidget(m_usageCard);
    connect(m_usageCard, &MailSidebarUsageCard::openAssistantRequested, this, [this] {
        closeDrawer();
        Q_EMIT settingsSectionRequested(SettingsSection::assistant);
    });

    connect(m_folderHeader, &MailSidebarFolderHeader::toggleRequested, this, [this] {
        if (AppController* controller = AppController::of(this))
            controller->state<MailboxState>().toggleCustomFoldersExpanded();
    });
    connect(m_folderHeader, &MailSidebarFolderHeader::addRequested, this,
            &MailSidebar::openNewMailboxField);
    connect(m_newMailbox, &NewMailboxField::submitted, this, [this](const QString& text) {
        startDetached(submitNewMailbox(text), QStringLiteral("Mailbox folder add"));
    });
    // Only the flag changes here; follow() hides the field.
    connect(m_newMailbox, &NewMailboxField::cancelled, this, [this] {
        m_newMailboxFieldOpen = false;
        follow();
    });
    retranslate();
    followMode();
}

void MailSidebar::setRailMode(bool rail) {
    m_rail = rail;
    followMode();
}

// The two flags are independent: `insideDrawer` lets closeDrawer() act and makes the usage card
// compact, while `drawerHeader` just shows the strip with the logo and the close button.
void MailSidebar::setInsideDrawer(bool insideDrawer, bool drawerHeader) {
    m_insideDrawer = insideDrawer;
    m_drawerHeaderShown = drawerHeader;
    followMode();
}

void MailSidebar::setFileDrawerShown(bool shown) {
    m_fileDrawerShown = shown;
    m_fileDrawer->setSelected(shown);
}

// Lists system, custom and trash rows in that order. It tests isHidden() and not isVisible(), so
// the answer holds even while the sidebar itself is off screen; the rows of a collapsed custom
// group are left out. Within a group the children come in creation order, which is also their
// position, since syncRows() adds and removes at the end only.
QList<MailSidebarFolderRow*> MailSidebar::shownFolderRows() const {
    QList<MailSidebarFolderRow*> rows;
    for (QWidget* each : {m_systemGroup, m_customGroup, m_trashGroup}) {
        if (each->isHidden())
            continue;
        for (auto* row : each->findChildren<MailSidebarFolderRow*>(Qt::FindDirectChildrenOnly)) {
            if (!row->isHidden())
                rows.append(row);
        }
    }
    return rows;
}

bool MailSidebar::isArchiveFolder(const MailFolder& folder) {
    // Both parts are searched for a substring, so the name "Old Archives" matches whatever the key
    // is. The space between them stops a match from running across the end of the key into the
    // name.
    const QString words = (folder.key + QLatin1Char(' ') + folder.displayName).toLower();
    return words.contains(QLatin1String("archive")) || words.contains(QStringLiteral("아카이브"));
}

// The controller is looked up at the first show, when the sidebar has normally been placed under
// its final parent. The flag keeps later shows from connecting again. It stays false when no
// controller is found, so the next show tries once more.
void MailSidebar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_followed)
        return;
    AppController* controller = AppController::of(this);
    if (!controller)
        return;
    m_followed = true;
    connect(&controller->state<MailboxState>(), &MailboxState::changed, this, &MailSidebar::follow);
    connect(&controller->state<AccountState>(), &AccountState::changed, this, &MailSidebar::follow);
    // Picks up what the states already hold, as notices sent before the connections were missed.
    follow();
}

void MailSidebar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Refreshes everything from the state and the local flags, so it may be called after any change,
// as often as needed. Without a controller it leaves the sidebar as it is.
void MailSidebar::follow() {
    AppController* controller = AppController::of(this);
    if (!controller)
        return;
    const MailboxState& mailbox = controller->state<MailboxState>();
    QList<MailFolder> system;
    QList<MailFolder> custom;
    QList<MailFolder> trash;
    // A folder of a kind that none of the three groups takes gets no row, just like an archive
    // folder.
    for (const MailFolder& folder : mailbox.folders) {
        if (isArchiveFolder(folder))
            continue;
        if (isSystemGroup(folder.kind))
            system.append(folder);
        else if (folder.kind == MailFolderKind::custom)
            custom.append(folder);
        else if (isTrashGroup(folder.kind))
            trash.append(folder);
    }
    // Comes before the loop below, which reads each row's folder: a reused row may hold another
    // folder from here on, and its selection, delete button and busy state must be set to match.
    syncRows(m_systemGroup, system);
    syncRows(m_customGroup, custom);
    syncRows(m_trashGroup, trash);
    // Empty when no folder is open. The test for emptiness below then leaves every row unselected,
    // even one whose folder has an empty key.
    const QString current = mailbox.currentFolder ? mailbox.currentFolder->key : QString();
    for (QWidget* each : {m_systemGroup, m_customGroup, m_trashGroup}) {
        for (auto* row : each->findChildren<MailSidebarFolderRow*>(Qt::FindDirectChildrenOnly)) {
            const MailFolder& folder = row->folder();
            row->setRail(m_rail);
            row->setSelected(!current.isEmpty() && folder.key == current);
            row->setDeletable(folder.kind == MailFolderKind::custom);
            row->setBusy(folder.kind == MailFolderKind::custom && mailbox.folderBeingDeleted &&
                         *mailbox.folderBeingDeleted == folder.key);
        }
    }

    m_folderHeader->setCustomFolderCount(static_cast<int>(custom.size()));
    m_folderHeader->setExpanded(mailbox.customFoldersExpanded);
    m_folderHeader->setVisible(!m_rail);
    // The flag outlives a spell in rail mode, so a field that was open comes back with the full
    // column.
    m_newMailbox->setVisible(!m_rail && m_newMailboxFieldOpen);
    m_newMailbox->setBusy(m_addingFolder);
    m_railDivider->setVisible(m_rail && !custom.isEmpty());
    // The rail hides the header that expands and collapses this group, so there the group shows
    // whatever the state says.
    m_customGroup->setVisible(m_rail || mailbox.customFoldersExpanded);

    m_usageCard->setUsage(MailUsage::of(mailbox.quotaUsedBytes, mailbox.quotaBytes,
                                        mailbox.quotaUsagePercent, mailbox.quotaUnlimited));
    m_usageCard->setAssistantSettings(controller->state<AccountState>().aiAssistSettings());
}

void MailSidebar::followMode() {
    m_drawerHeader->setVisible(m_drawerHeaderShown);
    m_usageCard->setVisible(!m_rail);
    m_usageCard->setCompact(m_insideDrawer);
    m_fileDrawer->setRail(m_rail);
    m_autoSend->setRail(m_rail);
    const int side = m_rail ? 0 : kSidePadding;
    m_listLayout->setContentsMargins(side, 0, side, 8);
    m_top->setContentsMargins(side, 12, side, 6);
    if (m_rail) {
        m_compose->setFixedSize(kRailItem, kRailItem);
        m_compose->setText(QString());
        m_compose->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;border:none;border-radius:16px;}")
                .arg(AppTheme::accent().name()));
    } else {
        // Undoes setFixedSize() from the rail, which pins both the minimum and the maximum to 52.
        // Both must be set again, or the button would keep its narrow width in the full column.
        m_compose->setMinimumSize(0, 44);
        m_compose->setMaximumSize(QWIDGETSIZE_MAX, 44);
        m_compose->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_compose->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;"
                                                "border-radius:12px;color:white;}")
                                     .arg(AppTheme::accent().name()));
    }
    // The rail's entries are square and centred; the full ones fill the width.
    const Qt::Alignment centred = m_rail ? Qt::AlignHCenter : Qt::Alignment();
    for (auto* item : {m_fileDrawer, m_autoSend}) {
        // An equal minimum and maximum of 52 fix the width in the rail; 0 and QWIDGETSIZE_MAX set
        // it free again.
        item->setMinimumWidth(m_rail ? kRailItem : 0);
        item->setMaximumWidth(m_rail ? kRailItem : QWIDGETSIZE_MAX);
    }
    // An empty alignment lets a widget fill its cell, which gives the full column its wide
    // entries. For the compose button this replaces the centring set in the constructor.
    m_top->setAlignment(m_compose, centred);
    m_top->setAlignment(m_fileDrawer, centred);
    m_listLayout->setAlignment(m_autoSend, centred);
    // The compose button's text depends on the mode, and the branch for the full column above
    // leaves it to this call. follow() then hands the mode on to the folder rows.
    retranslate();
    follow();
}

void MailSidebar::retranslate() {
    const QString compose = translate(this, QStringLiteral("메일 작성"));
    // In the rail the label moves to the tooltip, as there is room for the icon only; the
    // accessible name stays the same in both modes.
    m_compose->setText(m_rail ? QString() : compose);
    m_compose->setToolTip(m_rail ? compose : QString());
    m_compose->setAccessibleName(compose);
    m_logo->setText(translate(this, QStringLiteral("Brindle")));
    m_drawerClose->setToolTip(translate(this, QStringLiteral("메일함 메뉴 닫기")));
}

// Makes the group hold one row per folder, in the given order. Going from 5 folders to 3 deletes
// rows 4 and 3 and refills rows 0 to 2. Rows are matched by position and not by key, so the caller
// must set their other state afterwards.
void MailSidebar::syncRows(QWidget* group, const QList<MailFolder>& folders) {
    auto* layout = static_cast<QVBoxLayout*>(group->layout());
    // Rows are reused in place by position; only the surplus goes.
    while (layout->count() > folders.size()) {
        // takeAt() hands the item over, and deleting the item does not delete its widget, so both
        // are deleted here, the widget first while the item can still name it. Deleting at once
        // also takes the row out of the group's children, where follow() looks next.
        QLayoutItem* item = layout->takeAt(layout->count() - 1);
        delete item->widget();
        delete item;
    }
    while (layout->count() < folders.size())
        layout->addWidget(makeRow(group));
    for (int i = 0; i < folders.size(); ++i) {
        auto* row = static_cast<MailSidebarFolderRow*>(layout->itemAt(i)->widget());
        row->setObjectName(QStringLiteral("sidebar-folder-") + folders[i].key);
        row->setFolder(folders[i]);
    }
}

// The handlers ask the row for its folder at the click, so they stay right after syncRows() has
// given the row another one.
MailSidebarFolderRow* MailSidebar::makeRow(QWidget* group) {
    auto* row = new MailSidebarFolderRow(group);
    connect(row, &MailSidebarFolderRow::clicked, this, [this, row] { openFolder(row->folder()); });
    connect(row, &MailSidebarFolderRow::deleteRequested, this, [this, row] {
        startDetached(deleteFolderAsked(row->folder()), QStringLiteral("Mailbox folder delete"));
    });
    return row;
}

void MailSidebar::openFolder(const MailFolder& folder) {
    AppController* controller = AppController::of(this);
    if (!controller)
        return;
    Q_EMIT showMailboxRequested();
    // Runs detached: the drawer closes below without waiting for the selection to finish.
    startDetached(controller->state<MailboxState>().selectFolder(folder),
                  QStringLiteral("Mailbox folder selection"));
    closeDrawer();
}

void MailSidebar::openNewMailboxField() {
    AppController* controller = AppController::of(this);
    if (!controller)
        return;
    MailboxState& mailbox = controller->state<MailboxState>();
    // The state offers only a toggle, so it is called just when the group is collapsed; otherwise
    // it would hide the folders.
    if (!mailbox.customFoldersExpanded)
        mailbox.toggleCustomFoldersExpanded();
    m_newMailboxFieldOpen = true;
    follow();
    // Focus waits for the next turn of the event loop, after the field has been shown. It is
    // skipped if the sidebar or the field is hidden by then, as the field is in the rail.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && m_newMailbox->isVisible())
            m_newMailbox->input()->setFocus(Qt::OtherFocusReason);
    });
}

// The click handlers call this without looking at the mode. Outside a drawer it must do nothing,
// or it would close an unrelated route that happens to lie above the sidebar.
void MailSidebar::closeDrawer() {
    if (!m_insideDrawer)
        return;
    // The drawer's route is the nearest route above the sidebar.
    for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
        if (auto* route = qobject_cast<OverlayRoute*>(above)) {
            route->close();
            return;
        }
    }
}

// Ignores a blank name, and a second submission while the first is still running. `text` is taken
// by value, as the signal's argument need not last as long as the coroutine.
QCoro::Task<> MailSidebar::submitNewMailbox(QString text) {
    const QString name = text.trimmed();
    AppController* controller = AppController::of(this);
    if (name.isEmpty() || m_addingFolder || !controller)
        co_return;
    QPointer<MailSidebar> self(this);
    m_addingFolder = true;
    // Shows the field as busy for the length of the request.
    follow();
    QCoro::Task<bool> adding = controller->state<MailboxState>().addFolder(name);
    const bool added = co_await std::move(adding);
    // Comes before any member is touched, since the sidebar may have been destroyed during the
    // wait.
    if (!self)
        co_return;
    m_addingFolder = false;
    // After a failure the field stays open with its text, ready for another try.
    if (added) {
        m_newMailboxFieldOpen = false;
        m_newMailbox->input()->clear();
    }
    follow();
}

// `folder` is a copy: while the question is open a notice may refill or delete the row that asked,
// and the answer must still apply to the folder named in it.
QCoro::Task<> MailSidebar::deleteFolderAsked(MailFolder folder) {
    QPointer<MailSidebar> self(this);
    QCoro::Task<bool> asking = confirmFolderDeletion(this, folder.displayName);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    // Looked up after the question, not before, so that no pointer to the controller is held
    // across that wait.
    AppController* controller = AppController::of(this);
    if (!controller)
        co_return;
    QCoro::Task<bool> deleting = controller->state<MailboxState>().deleteFolder(folder);
    const bool deleted = co_await std::move(deleting);
    // A deletion that fails leaves the drawer open.
    if (self && deleted)
        closeDrawer();
}

} // namespace brindle
