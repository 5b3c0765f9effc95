/*
 * Checks who may read the app settings and how injected faults alter the replies of that route.
 * Each test signs in an account of its own, and the faults name its token, so they are aimed at
 * its requests alone. A fault is added just before the request it should hit, because one request
 * uses it up.
 */
#include <QElapsedTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include "support/emulator_control.h"
#include "support/harness.h"

using namespace brindle::test;

TEST(ServiceEmulator, AnswersSettingsOnlyForASignedInToken) {
    EmulatorControl emulator;
    const MailAccount account = createMailAccount("settings");
    const QString token = emulator.openSession(account.address);

    const auto signedIn = emulator.send("GET", "/api/app/settings", {}, token.toUtf8());
    ASSERT_EQ(signedIn.status, 200) << signedIn.error.toStdString();
    const Json settings = Json::parse(signedIn.body.toStdString());
    EXPECT_EQ(settings["user"]["email"], account.address.toStdString());

    // No token and an unknown token are refused alike.
    EXPECT_EQ(emulator.send("GET", "/api/app/settings").status, 401);
    EXPECT_EQ(emulator.send("GET", "/api/app/settings", {}, "not-a-token").status, 401);
}

TEST(ServiceEmulator, InjectsFaultsForOneTokenOverRealSockets) {
    EmulatorControl emulator;
    const MailAccount account = createMailAccount("faults");
    const QByteArray token = emulator.openSession(account.address).toUtf8();

    // The status stays 200 while the body is not JSON, so a client that trusts the status alone
    // would fail in its parser. The body must arrive exactly as given.
    emulator.addFault({{"path", "/api/app/settings"},
                       {"token", token.toStdString()},
                       {"status", 200},
                       {"body", "<html>not json</html>"},
                       {"contentType", "text/html"}});
    const auto bad = emulator.send("GET", "/api/app/settings", {}, token);
    EXPECT_EQ(bad.status, 200);
    EXPECT_EQ(bad.body, "<html>not json</html>");

    emulator.addFault(
        {{"path", "/api/app/settings"}, {"token", token.toStdString()}, {"delayMs", 600}});
    QElapsedTimer timer;
    timer.start();
    const auto slow = emulator.send("GET", "/api/app/settings", {}, token);
    // The bound is lower than the 600 ms delay to leave room for timer inaccuracy.
    EXPECT_GE(timer.elapsed(), 500);
    EXPECT_EQ(slow.status, 200) << "a delay alone keeps the route's own reply";

    emulator.addFault(
        {{"path", "/api/app/settings"}, {"token", token.toStdString()}, {"dropConnection", true}});
    EXPECT_EQ(emulator.send("GET", "/api/app/settings", {}, token).status, 200);
    // Marked with a probe: a request of an earlier test, held by a long delay, may be
    // logged after this one.
    const QString probe = QUuid::createUuid().toString(QUuid::Id128);
    EXPECT_FALSE(emulator.send("GET", "/api/app/settings?probe=" + probe, {}, token).body.isEmpty())
        << "a fault is used up after one request";

    const Json logged = emulator.probed("/api/app/settings", probe);
    ASSERT_FALSE(logged.empty());
    // The log keeps header names in lower case, and the token travels as a bearer token. The last
    // matching entry is the one compared.
    EXPECT_EQ(logged.back()["headers"]["authorization"], "Bearer " + token.toStdString());
}
