/*
 * Checks the emulator's login, fault and account recovery routes by sending real requests and
 * comparing status and body. Accounts are made first, through the harness or the emulator's
 * controls, and the routes are then called as a client would call them. What a reply does not show
 * is read back through the controls: the request log for the logout and the recorded mail for the
 * recovery routes.
 */
#include <QUuid>

#include <gtest/gtest.h>

#include "support/emulator_control.h"
#include "support/harness.h"

using namespace brindle::test;

namespace {

EmulatorControl::Reply post(EmulatorControl& emulator, const QString& path, const Json& body) {
    return emulator.send("POST", path, QByteArray::fromStdString(body.dump()));
}

QString uniqueAddress(const QString& prefix, const QString& domain = "example.com") {
    return prefix + "-" + QUuid::createUuid().toString(QUuid::Id128).left(10) + "@" + domain;
}

} // namespace

// A wrong password, an unknown address and an account without a password must give the same status
// and text, so the reply does not tell which of them it was.
TEST(EmulatorSignIn, ChecksTheMailUsersAndEndsTheSessionAtLogout) {
    EmulatorControl emulator;
    const MailAccount account = createMailAccount("signin");
    const std::string address = account.address.toStdString();
    const std::string password = account.password.toStdString();
    auto verify = [&](const std::string& email, const std::string& secret) {
        return post(emulator, "/api/auth/app-login/verify",
                    {{"email", email}, {"password", secret}});
    };

    // An account made through the controls without a password has none to match.
    const std::string passwordless = uniqueAddress("nopw").toStdString();
    emulator.upsertAccount({{"email", passwordless}});

    struct Refused {
        std::string email, password;
        int status;
        std::string message;
    };
    // The account without a password is tried with a blank, because an empty password is refused
    // earlier as missing input with 400, as the last row shows.
    for (const Refused& row : std::vector<Refused>{
             {address, password + "x", 401, "비밀번호가 일치하지 않습니다."},
             {"nobody-" + address, password, 401, "비밀번호가 일치하지 않습니다."},
             {passwordless, " ", 401, "비밀번호가 일치하지 않습니다."},
             {address, "", 400, "이메일과 비밀번호를 입력해주세요."},
         }) {
        const auto reply = verify(row.email, row.password);
        EXPECT_EQ(reply.status, row.status) << row.email;
        EXPECT_EQ(reply.json()["message"], row.message) << row.email;
    }

    // The address is looked up in any case; the token opens the account's routes.
    const auto signedIn = verify(account.address.toUpper().toStdString(), password);
    // Fatal on failure, since the lines below read the token out of this body.
    ASSERT_EQ(signedIn.status, 200) << signedIn.body.toStdString();
    const Json session = signedIn.json()["session"];
    ASSERT_TRUE(session["token"].is_string());
    EXPECT_TRUE(session["expiresAt"].is_string());
    // The reply carries the address as the account has it, not the upper-case spelling that was
    // sent.
    EXPECT_EQ(signedIn.json()["user"]["email"], address);
    const QByteArray token = QByteArray::fromStdString(session["token"].get<std::string>());
    // The token has to work here first; otherwise the 401 after the logout would prove nothing.
    EXPECT_EQ(emulator.send("GET", "/api/app/settings", {}, token).status, 200);

    EXPECT_EQ(emulator.send("POST", "/api/auth/app-login/logout", {}, token).status, 200);
    EXPECT_EQ(emulator.send("GET", "/api/app/settings", {}, token).status, 401);
    // The log can be searched by token even after the session has ended.
    EXPECT_EQ(emulator.requests("/api/auth/app-login/logout", QString::fromUtf8(token)).size(), 1u);
}

// Two faults wait on the same path and address and are used up in the order they were added: first
// the 429, then the 500, then the route's own answer.
TEST(EmulatorSignIn, AimsFaultsAtTheAddressInTheBody) {
    EmulatorControl emulator;
    const MailAccount aimed = createMailAccount("aimed");
    const MailAccount other = createMailAccount("other");
    // The address is given in upper case here and as it stands in the second fault, and both must
    // match the same account. The spaces around the message and the number written as a string
    // must come back unchanged.
    emulator.addFault(
        {{"path", "/api/auth/app-login/verify"},
         {"email", aimed.address.toUpper().toStdString()},
         {"status", 429},
         {"body", {{"message", " 잠시 후 다시 시도해주세요. "}, {"retryAfterSeconds", "60"}}}});
    // A body given as a string goes out as it is, with the content type named here, so a reply
    // that is not JSON can be played.
    emulator.addFault({{"path", "/api/auth/app-login/verify"},
                       {"email", aimed.address.toStdString()},
                       {"status", 500},
                       {"body", "<html>busy</html>"},
                       {"contentType", "text/html"}});
    auto verify = [&](const MailAccount& account) {
        return post(emulator, "/api/auth/app-login/verify",
                    {{"email", account.address.toStdString()},
                     {"password", account.password.toStdString()}});
    };

    // Sent while both faults are still waiting: it must neither receive one nor use one up, or the
    // two replies below would shift.
    EXPECT_EQ(verify(other).status, 200) << "a fault for another address is left alone";
    const auto limited = verify(aimed);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.json(),
              Json({{"message", " 잠시 후 다시 시도해주세요. "}, {"retryAfterSeconds", "60"}}));
    const auto broken = verify(aimed);
    EXPECT_EQ(broken.status, 500);
    EXPECT_EQ(broken.body, "<html>busy</html>");
    EXPECT_EQ(verify(aimed).status, 200) << "each fault answers once";
}

// Two accounts share one recovery address, so a single find-id request has to report both in one
// mail.
TEST(EmulatorRecovery, FindIdAndPasswordResetMailTheRecoveryAddress) {
    EmulatorControl emulator;
    const MailAccount first = createMailAccount("find-a");
    const MailAccount second = createMailAccount("find-b");
    const QString recovery = uniqueAddress("re");
    emulator.setAccountRecovery(first.address, recovery, "브린들 상사");
    // Stored in upper case on purpose; the count of 2 below holds only if the lookup ignores case.
    emulator.setAccountRecovery(second.address, recovery.toUpper(), "Other Co");

    const auto found =
        post(emulator, "/api/auth/find-id/request", {{"recoveryEmail", recovery.toStdString()}});
    ASSERT_EQ(found.status, 200);
    EXPECT_EQ(found.json(), Json({{"maskedRecoveryEmail", "re***@example.com"},
                                  {"accountCount", 2},
                                  {"message", "아이디 안내 메일을 보냈습니다."}}));
    const Json mailed = emulator.authMail(recovery);
    ASSERT_EQ(mailed.size(), 1u);
    std::vector<std::string> accounts{first.address.toStdString(), second.address.toStdString()};
    // The mail lists the accounts in sorted order, which need not be the order they were made in.
    std::sort(accounts.begin(), accounts.end());
    EXPECT_EQ(mailed[0]["accounts"], Json(accounts));

    const auto unknown = post(emulator, "/api/auth/find-id/request",
                              {{"recoveryEmail", uniqueAddress("none").toStdString()}});
    EXPECT_EQ(unknown.status, 200);
    EXPECT_FALSE(unknown.json().contains("maskedRecoveryEmail"))
        << "nothing tells the address apart";
    // The unknown address above is well formed and gets 200; text without an @ is refused as bad
    // input.
    EXPECT_EQ(post(emulator, "/api/auth/find-id/request", {{"recoveryEmail", "no-at-sign"}}).status,
              400);

    struct Reset {
        std::string company;
        int status;
    };
    // The company name must belong to the account: the stored one passes, another gives 404 and an
    // empty one 400.
    for (const Reset& row : std::vector<Reset>{{"브린들 상사", 200}, {"BRINDLE", 404}, {"", 400}}) {
        const auto reply =
            post(emulator, "/api/auth/password-reset/request",
                 {{"email", first.address.toStdString()}, {"companyName", row.company}});
        EXPECT_EQ(reply.status, row.status) << row.company;
        EXPECT_TRUE(reply.json()["message"].is_string()) << row.company;
    }
    // The find-id mail already lies in this mailbox, so the reset mail is the last entry and not
    // the first.
    const Json reset = emulator.authMail(recovery).back();
    EXPECT_EQ(reset["kind"], "password-reset");
    EXPECT_EQ(reset["email"], first.address.toStdString());
    // The token is made by the emulator and unknown here, so just the start of the link can be
    // compared.
    EXPECT_TRUE(reset["link"].get<std::string>().starts_with("/reset-password?token="));
}
