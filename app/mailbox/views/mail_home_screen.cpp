#include "mailbox/views/mail_home_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "account/account_state.h"
#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"

namespace brindle {

MailHomeScreen::MailHomeScreen(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mail-home"));
    auto* layout = new QVBoxLayout(this);
    m_address = new QLabel(this);
    m_address->setObjectName(QStringLiteral("mail-home-address"));
    m_address->setTextFormat(Qt::PlainText);
    m_folders = new QLabel(this);
    m_folders->setObjectName(QStringLiteral("mail-home-folder-count"));
    m_folders->setTextFormat(Qt::PlainText);
    layout->addStretch();
    layout->addWidget(m_address, 0, Qt::AlignHCenter);
    layout->addWidget(m_folders, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void MailHomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_followed)
        return;
    AppController* controller = AppController::of(this);
    if (!controller)
        return;
    m_followed = true;
    connect(&controller->state<AccountState>(), &AccountState::changed, this,
            &MailHomeScreen::follow);
    connect(&controller->state<MailboxState>(), &MailboxState::changed, this,
            &MailHomeScreen::follow);
    follow();
}

void MailHomeScreen::follow() {
    AppController* controller = AppController::of(this);
    if (!controller)
        return;
    m_address->setText(controller->state<AccountState>().accountAddress);
    m_folders->setText(QString::number(controller->state<MailboxState>().folders.size()));
}

} // namespace brindle
