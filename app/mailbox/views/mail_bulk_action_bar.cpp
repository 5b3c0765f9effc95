/*
 * Turns clicks into calls on the mailbox state and mirrors that state back into the buttons
 * through follow(). The bar holds no selection of its own: the handlers look the state up at the
 * moment of the click, and only the spam flag is carried over from the last follow(). Labels,
 * check mark and enabled buttons are therefore as current as that call. Moves run as detached
 * tasks, so a click returns without waiting for them.
 */
#include "mailbox/views/mail_bulk_action_bar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "base/detached_task.h"
#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_action_button.h"
#include "mailbox/views/mail_checkbox.h"
#include "mailbox/views/mail_home_scope.h"
#include "mailbox/views/mail_list_controls.h"
#include "mailbox/views/mail_page_size_menu.h"
#include "mailbox/views/mail_sideways_row.h"
#include "mailbox/views/move_to_folder_button.h"
#include "ui/app_theme.h"

namespace brindle {

MailBulkActionBar::MailBulkActionBar(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mail-bulk-action-bar"));
    setFixedHeight(kHeight);
    auto* outer = new QHBoxLayout(this);
    // The bottom margin of 1 keeps the children off the divider that paintEvent draws in the last
    // pixel row.
    outer->setContentsMargins(12, 0, 12, 1);
    outer->setSpacing(0);

    m_scroll = new MailSidewaysRow(this);
    QWidget* row = m_scroll->row();
    QHBoxLayout* actions = m_scroll->rowLayout();
    actions->setSpacing(2);

    m_selectAll = new MailCheckbox(QStringLiteral("mail-select-all-checkbox"), row);
    // The check box does not toggle itself on a click. Its mark changes only when follow() reads
    // the new selection back.
    connect(m_selectAll, &QAbstractButton::clicked, this, [this] {
        if (MailboxState* state = mailbox()) {
            QSet<QString> ids;
            for (const MailListItem& item : state->visibleMessages())
                ids.insert(item.id);
            state->toggleSelectAllVisible(ids);
        }
    });
    actions->addWidget(m_selectAll);
    actions->addSpacing(6);

    m_move = new MailActionButton(QStringLiteral("이동"), true);
    m_move->setObjectName(QStringLiteral("mail-bulk-move"));
    m_mover = new MoveToFolderButton(m_move, std::nullopt, row);
    actions->addWidget(m_mover);

    // The Korean labels need fromUtf8, while the object names are plain ASCII. The lambda captures
    // by reference and is used only within this constructor.
    const auto action = [&](const char* label, const char* key) {
        auto* button = new MailActionButton(QString::fromUtf8(label), false, row);
        button->setObjectName(QString::fromLatin1(key));
        actions->addWidget(button);
        return button;
    };
    m_delete = action("삭제", "mail-bulk-delete");
    m_spam = action("스팸신고", "mail-bulk-spam");
    m_reply = action("답장", "mail-bulk-reply");
    m_replyAll = action("전체답장", "mail-bulk-reply-all");
    m_forward = action("전달", "mail-bulk-forward");
    actions->addStretch(1);
    outer->addWidget(m_scroll, 1);

    connect(m_delete, &QAbstractButton::clicked, this, [this] {
        if (MailboxState* state = mailbox())
            startDetached(state->moveSelectionToTrash(), QStringLiteral("Move to trash"));
    });
    connect(m_spam, &QAbstractButton::clicked, this, [this] {
        MailboxState* state = mailbox();
        if (!state)
            return;
        // The same flag chose the button's label in follow(), so the action matches the words the
        // user clicked.
        if (m_inSpam)
            startDetached(state->moveSelectionToInbox(), QStringLiteral("Spam release"));
        else
            startDetached(state->moveSelectionToSpam(), QStringLiteral("Spam report"));
    });
    connect(m_reply, &QAbstractButton::clicked, this, [this] { compose(ComposeMode::reply); });
    connect(m_replyAll, &QAbstractButton::clicked, this,
            [this] { compose(ComposeMode::replyAll); });
    connect(m_forward, &QAbstractButton::clicked, this, [this] { compose(ComposeMode::forward); });

    m_controls = new MailListControls(true, false, this);
    outer->addWidget(m_controls);
    m_pageSizeGap = new QWidget(this);
    m_pageSizeGap->setFixedWidth(6);
    outer->addWidget(m_pageSizeGap);
    m_pageSize = new MailPageSizeMenu(this);
    m_pageSize->setObjectName(QStringLiteral("mail-bulk-page-size-menu"));
    outer->addWidget(m_pageSize);
    // Starts in the wide layout: list controls shown, page size menu and its gap hidden.
    setCompact(false, false);
}

// Null when no controller is found for this widget; the click handlers then do nothing.
MailboxState* MailBulkActionBar::mailbox() const {
    AppController* controller = AppController::of(this);
    return controller ? &controller->state<MailboxState>() : nullptr;
}

// Replying and forwarding need one source message. The buttons are disabled without one, but the
// selection may have changed since the last follow(), so it is asked for again here.
void MailBulkActionBar::compose(ComposeMode mode) {
    MailboxState* state = mailbox();
    if (!state)
        return;
    std::optional<MailListItem> source = state->singleSelectedMessage();
    if (!source)
        return;
    openComposeWindow(this, ComposeRequest{std::move(source), std::nullopt, mode});
}

// Wide shows the list controls alone. Compact shows the page size menu with its gap, or neither
// when the header already has one. The gap is a widget rather than layout spacing so that it can
// be hidden along with the menu.
void MailBulkActionBar::setCompact(bool compact, bool headerHasPageSize) {
    m_controls->setVisible(!compact);
    m_pageSizeGap->setVisible(compact && !headerHasPageSize);
    m_pageSize->setVisible(compact && !headerHasPageSize);
}

void MailBulkActionBar::follow(const MailboxState& mailbox) {
    // setChecked emits toggled but not clicked, so mirroring the state here does not run the
    // select-all handler again.
    m_selectAll->setChecked(mailbox.allVisibleSelected());
    const bool anySelected = !mailbox.selectedIds.isEmpty();
    m_mover->setPopoverEnabled(anySelected);
    m_delete->setEnabled(anySelected);
    // No current folder counts as not being in spam. The flag has to be set before the label below
    // is chosen from it.
    m_inSpam = mailbox.currentFolder && mailbox.currentFolder->kind == MailFolderKind::spam;
    m_spam->setLabel(m_inSpam ? QStringLiteral("스팸 해제") : QStringLiteral("스팸신고"));
    m_spam->setEnabled(anySelected);
    // With three messages selected, move, delete and spam are enabled while reply, reply all and
    // forward are not.
    const bool single = mailbox.singleSelectedMessage().has_value();
    m_reply->setEnabled(single);
    m_replyAll->setEnabled(single);
    m_forward->setEnabled(single);
    m_controls->follow(mailbox);
    m_pageSize->follow(mailbox);
}

void MailBulkActionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::divider());
}

} // namespace brindle
