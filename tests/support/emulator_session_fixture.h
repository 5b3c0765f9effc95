#pragma once

#include <QString>

#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "support/emulator_control.h"
#include "support/harness.h"

namespace brindle::test {

// A test against the service emulator over HTTPS with a session of a fresh account;
// faults and request logs are scoped to that session. Header only: the tests that use
// it link the app, whose build settings trust the harness CA.
class EmulatorSessionFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(BuildSettings::installTrustedCertificates()); }

    // A fresh account whose address begins with `prefix`, and a session of it.
    void openSession(const QString& prefix) {
        account = createMailAccount(prefix);
        token = emulator.openSession(account.address);
    }

    // Sets what the emulator holds for the account.
    void seed(Json description) {
        description["email"] = account.address.toStdString();
        emulator.upsertAccount(description);
    }

    void fault(Json description) {
        description["token"] = token.toStdString();
        emulator.addFault(description);
    }

    size_t requestsOf(const QString& path) { return emulator.requests(path, token).size(); }

    EmulatorControl emulator;
    MailAccount account;
    QString token;
};

} // namespace brindle::test
