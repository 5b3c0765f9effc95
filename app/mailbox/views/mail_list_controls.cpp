/*
 * Builds a row of list tools and ties it to the mailbox state in both directions. A click looks up
 * the controller at that moment and acts on its state, while follow copies the state back into the
 * widgets. The row connects to no state signal itself, so its owner has to call follow when the
 * mailbox changes.
 */
#include "mailbox/views/mail_list_controls.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "base/detached_task.h"
#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_page_size_menu.h"
#include "ui/icon.h"
#include "ui/kit_style.h"

namespace brindle {

MailListControls::MailListControls(bool showPageSize, bool compact, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_refresh = new QToolButton(this);
    m_refresh->setObjectName(QStringLiteral("mail-list-refresh"));
    m_refresh->setToolTip(QStringLiteral("새로고침"));
    m_refresh->setIcon(iconFor(Glyph::refresh, KitStyle::secondaryText()));
    m_refresh->setIconSize(QSize(20, 20));
    m_refresh->setAutoRaise(true);
    m_refresh->setCursor(Qt::PointingHandCursor);
    m_refresh->setFixedSize(compact ? 30 : 34, 34);
    connect(m_refresh, &QToolButton::clicked, this, [this] {
        // Looked up at each click, not kept, so the row can be built before a controller is in
        // reach; without one the click does nothing.
        if (AppController* controller = AppController::of(this))
            startDetached(controller->state<MailboxState>().refreshAllMail(),
                          QStringLiteral("Mail refresh"));
    });
    layout->addWidget(m_refresh);

    m_sort = new MailMenuButton(QStringLiteral("메일 정렬"),
                                {{QStringLiteral("latest"), QStringLiteral("최신 메일부터")},
                                 {QStringLiteral("unread"), QStringLiteral("안읽은 메일 우선")}},
                                this);
    m_sort->setObjectName(QStringLiteral("mail-sort-menu"));
    m_sort->setOnChosen([this](const QVariant& value) {
        // Any value other than "unread" falls to the latest-first order.
        if (AppController* controller = AppController::of(this))
            controller->state<MailboxState>().setSortOrder(
                value.toString() == QLatin1String("unread") ? MailSortOrder::unreadFirst
                                                            : MailSortOrder::latest);
    });
    layout->addWidget(m_sort);

    // A widget and not layout spacing, so that setShowPageSize can hide it together with the menu.
    m_gap = new QWidget(this);
    m_gap->setFixedWidth(compact ? 6 : 12);
    layout->addWidget(m_gap);
    m_pageSize = new MailPageSizeMenu(this);
    layout->addWidget(m_pageSize);
    setShowPageSize(showPageSize);
}

void MailListControls::setShowPageSize(bool show) {
    m_gap->setVisible(show);
    m_pageSize->setVisible(show);
}

void MailListControls::follow(const MailboxState& mailbox) {
    // Disabled during a load, so that a second refresh cannot be started from this button
    // meanwhile.
    m_refresh->setEnabled(!mailbox.mailboxLoading);
    const bool unreadFirst = mailbox.sortOrder == MailSortOrder::unreadFirst;
    // The ids given here must match those in the constructor's option list.
    m_sort->setShown(unreadFirst ? QStringLiteral("안읽음 우선") : QStringLiteral("최신순"),
                     unreadFirst ? QStringLiteral("unread") : QStringLiteral("latest"));
    m_pageSize->follow(mailbox);
}

} // namespace brindle
