#pragma once

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "support/harness.h"

namespace brindle::test {

// Types the account into the login screen shown below `root` and submits it with
// Enter, as a user would; false when the screen's fields are not there. Header only:
// the tests that use it link the app.
inline bool submitLoginScreen(QWidget& root, const MailAccount& account) {
    auto* email = root.findChild<QLineEdit*>(QStringLiteral("login-email"));
    auto* password = root.findChild<QLineEdit*>(QStringLiteral("login-password"));
    if (!email || !password)
        return false;
    email->setText(account.address);
    password->setFocus();
    QTest::keyClicks(password, account.password);
    QTest::keyClick(password, Qt::Key_Return);
    return true;
}

} // namespace brindle::test
