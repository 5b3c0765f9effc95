/*
 * Base for tests that use the message view as a signed-in user would. A test calls start() once,
 * after placing its messages on the server; this fills home, list and pane, which rowNamed() and
 * the tests then rely on. Waits share one limit, kServerMs.
 */
#pragma once

#include <QTest>

#include "../views/mail_home_fixture.h"
#include "mailbox/reading/message_view_pane.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_home_screen.h"
#include "mailbox/views/mail_list_pane.h"
#include "mailbox/views/mail_list_row.h"
#include "mailbox/views/mail_list_rows.h"

namespace brindle::test {

// The signed-in home with its list and its message pane, driven through the rows.
class MessageViewE2eFixture : public MailHomeE2eFixture {
protected:
    static constexpr int kServerMs = 20000;

    void start() {
        signIn(root);
        QWidget* view = root.viewSwitch()->currentView();
        home = view ? view->findChild<MailHomeScreen*>() : nullptr;
        ASSERT_TRUE(home);
        list = home->findChild<MailListPane*>(QStringLiteral("mail-list-pane"));
        pane = home->findChild<MessageViewPane*>();
        ASSERT_TRUE(list && pane);
        // Returning only after the first load has ended keeps tests from clicking into a list that
        // is still being filled.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !mailbox().mailboxLoading; }, kServerMs));
    }

    MailboxState& mailbox() { return root.controller()->state<MailboxState>(); }

    // The shown row of that subject, once it has its place.
    MailListRow* rowNamed(const QString& subject) {
        MailListRow* found = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                // The loop does not stop at a match, so of several rows with the same subject the
                // last one is returned. Tests should use distinct subjects.
                for (MailListRow* each : list->rows()->rows())
                    if (each->item().subject == subject && !each->rect().isEmpty())
                        found = each;
                return found != nullptr;
            },
            kServerMs);
        return shown ? found : nullptr;
    }

    AppRoot root;
    MailHomeScreen* home = nullptr;
    MailListPane* list = nullptr;
    MessageViewPane* pane = nullptr;
};

} // namespace brindle::test
