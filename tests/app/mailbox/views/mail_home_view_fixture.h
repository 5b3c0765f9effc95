#pragma once

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_home_screen.h"

namespace brindle::test {

// The mail home under a root that provides a controller with its services; nothing
// signs in, so no action reaches a server.
class MailHomeViewTest : public ::testing::Test {
protected:
    MailHomeViewTest() {
        controller.initDefaults();
        controller.provideTo(&root);
    }

    // Made by the test once it has set up what the home reads at first.
    void makeHome(int width = 1400) {
        home = new MailHomeScreen(&root);
        resizeTo(width);
        root.show();
    }

    void resizeTo(int width) {
        root.resize(width, 800);
        home->resize(width, 800);
        QCoreApplication::processEvents();
    }

    MailboxState& mailbox() { return controller.state<MailboxState>(); }

    AppController controller;
    QWidget root;
    MailHomeScreen* home = nullptr;
};

} // namespace brindle::test
