/*
 * Stacks the header, bulk bar, content and pager, and keeps them in step with the mailbox. State
 * comes down through follow(), which runs on the first show that finds a controller and then on
 * each changed signal. Row signals go up as calls on the mailbox or as a message to open. Layout
 * changes enter by setCompact(), which updates the bars and then the rows.
 */
#include "mailbox/views/mail_list_pane.h"

#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "base/detached_task.h"
#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_bulk_action_bar.h"
#include "mailbox/views/mail_home_scope.h"
#include "mailbox/views/mail_list_header.h"
#include "mailbox/views/mail_list_pager.h"
#include "mailbox/views/mail_list_placeholders.h"
#include "mailbox/views/mail_list_rows.h"

namespace brindle {

MailListPane::MailListPane(QWidget* parent)
    : QWidget(parent)
    , m_header(new MailListHeader(this))
    , m_bulk(new MailBulkActionBar(this))
    , m_content(new QStackedWidget(this))
    , m_skeleton(new MailListSkeleton(m_content))
    , m_empty(new MailListEmptyView(m_content))
    , m_rows(new MailListRows(m_content))
    , m_pager(new MailListPager(this)) {
    setObjectName(QStringLiteral("mail-list-pane"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_bulk);
    m_content->addWidget(m_skeleton);
    m_content->addWidget(m_empty);
    m_content->addWidget(m_rows);
    layout->addWidget(m_content, 1);
    layout->addWidget(m_pager);

    // Looked up on each use, and null without a controller, in which case the action is dropped.
    const auto mailbox = [this]() -> MailboxState* {
        AppController* controller = AppController::of(this);
        return controller ? &controller->state<MailboxState>() : nullptr;
    };
    connect(m_rows, &MailListRows::checkRequested, this, [mailbox](const QString& id) {
        if (MailboxState* state = mailbox())
            state->toggleSelection(id);
    });
    connect(m_rows, &MailListRows::importanceRequested, this, [mailbox](const MailListItem& item) {
        if (MailboxState* state = mailbox())
            startDetached(state->toggleFlagged(item), QStringLiteral("Importance mark"));
    });
    connect(m_rows, &MailListRows::openRequested, this, [this](const MailListItem& item) {
        startDetached(openMessageOrDraft(this, item), QStringLiteral("Message open"));
    });
    // No pull gesture on the desktop: F5 refreshes as the refresh button does.
    auto* refresh = new QShortcut(QKeySequence::Refresh, this);
    // The shortcut acts only while focus is on the pane or something inside it.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [mailbox] {
        if (MailboxState* state = mailbox())
            startDetached(state->refreshAllMail(), QStringLiteral("Mail refresh"));
    });
    placeControls();
}

QWidget* MailListPane::content() const {
    return m_content->currentWidget();
}

void MailListPane::setCompact(bool compact) {
    if (compact == m_compact)
        return;
    m_compact = compact;
    placeControls();
    // The rows learn the layout through setItems(), which follow() calls.
    follow();
}

void MailListPane::placeControls() {
    // In the narrow layout the pane spans the window.
    const bool headerPageSize = width() >= kHeaderPageSizeWidth;
    m_header->setCompact(m_compact, headerPageSize);
    m_bulk->setCompact(m_compact, headerPageSize);
}

void MailListPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_followed)
        return;
    AppController* controller = AppController::of(this);
    if (!controller)
        return;
    // Set only once a controller is found, so a show without one leaves the next show to try
    // again, and repeated shows do not connect twice.
    m_followed = true;
    connect(&controller->state<MailboxState>(), &MailboxState::changed, this,
            &MailListPane::follow);
    follow();
}

void MailListPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The wide layout keeps the last flag; setCompact() measures again on a switch.
    if (m_compact)
        placeControls();
}

void MailListPane::follow() {
    AppController* controller = AppController::of(this);
    if (!controller)
        return;
    const MailboxState& mailbox = controller->state<MailboxState>();
    const QList<MailListItem> visible = mailbox.visibleMessages();
    m_header->follow(mailbox);
    m_bulk->follow(mailbox);
    // An empty list shows the skeleton only while loading; a list that still has messages keeps
    // its rows during a load. The cast gives the two view types a common pointer type.
    if (visible.isEmpty()) {
        m_content->setCurrentWidget(mailbox.mailboxLoading ? static_cast<QWidget*>(m_skeleton)
                                                           : m_empty);
    } else {
        m_rows->setItems(visible, mailbox.selectedIds, m_compact);
        m_content->setCurrentWidget(m_rows);
    }
    const QString folder = mailbox.currentFolder ? mailbox.currentFolder->key : QString();
    // Scrolls to the top only on a new folder or page, so ticking or flagging a message leaves the
    // reader in place. No folder counts as an empty key.
    if (folder != m_shownFolder || mailbox.page != m_shownPage) {
        m_shownFolder = folder;
        m_shownPage = mailbox.page;
        m_rows->verticalScrollBar()->setValue(0);
    }
    // A search of blanks alone counts as no search. The pager is updated even while hidden, so it
    // is right when it appears.
    m_pager->setVisible(!visible.isEmpty() && mailbox.searchQuery.trimmed().isEmpty());
    m_pager->follow(mailbox);
}

void MailListPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

} // namespace brindle
