/*
 * Offers 10, 50 or 100 messages a page as a menu button. A choice goes to the mailbox state as a
 * detached task; the label and the mark change only when follow() reads the state.
 */
#include "mailbox/views/mail_page_size_menu.h"

#include "base/detached_task.h"
#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"

namespace brindle {

namespace {

QString pageSizeLabel(int size) {
    return QString::number(size) + QStringLiteral("개씩 보기");
}

QList<MailMenuButton::Choice> pageSizeChoices() {
    QList<MailMenuButton::Choice> choices;
    for (const int size : {10, 50, 100})
        choices.append({size, pageSizeLabel(size)});
    return choices;
}

} // namespace

MailPageSizeMenu::MailPageSizeMenu(QWidget* parent)
    : MailMenuButton(QStringLiteral("페이지당 메일 표시 개수"), pageSizeChoices(), parent) {
    setObjectName(QStringLiteral("mail-page-size-menu"));
    setOnChosen([this](const QVariant& value) {
        // Without a controller the choice is dropped.
        if (AppController* controller = AppController::of(this))
            startDetached(controller->state<MailboxState>().setPageSize(value.toInt()),
                          QStringLiteral("Page size change"));
    });
}

void MailPageSizeMenu::follow(const MailboxState& mailbox) {
    // A size outside the choices, such as 20, would show as the label with nothing marked.
    setShown(pageSizeLabel(mailbox.pageSize), mailbox.pageSize);
}

} // namespace brindle
