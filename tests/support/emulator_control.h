#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>

namespace brindle::test {

using Json = nlohmann::ordered_json;

// Drives the service emulator's control surface (/__emulator/...) from tests, blocking
// in a local event loop. Uses the harness's CA; nothing here is shared with the client.
class EmulatorControl {
public:
    EmulatorControl();

    // A session token for the account (created from the mail users file when needed).
    QString openSession(const QString& email);
    void upsertAccount(const Json& description);
    void addFault(const Json& fault);
    void clearFaults();
    // What the emulator received on the path, oldest first; with a token, only the
    // requests that carried it.
    Json requests(const QString& path, const QString& token = {});
    // The requests on the path, from any session, whose query holds probe=<probe>: a fresh
    // probe picks a request out among those of tests that run alongside.
    Json probed(const QString& path, const QString& probe);

    struct Reply {
        int status = 0;
        QByteArray body;
        QString error;
    };
    Reply send(const QByteArray& method, const QString& path, const QByteArray& body = {},
               const QByteArray& token = {});

    QString baseUrl() const { return m_baseUrl; }

private:
    Json call(const QByteArray& method, const QString& path, const Json& body = nullptr);

    QString m_baseUrl;
};

} // namespace brindle::test
