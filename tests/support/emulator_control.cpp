/*
 * Turns test-side control actions into blocking HTTP requests. Control methods build a JSON body
 * and go through call, which throws unless the status is 200, while sendJson hands the status back
 * for the test to judge. Both pass through send to sendTo, which runs a local event loop until the
 * reply or a timeout. The object keeps only the base address; what the control calls set is held
 * by the emulator.
 */
#include "support/emulator_control.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include "support/harness.h"

namespace brindle::test {

EmulatorControl::EmulatorControl()
    : m_baseUrl(emulatorUrl()) {}

EmulatorControl::Reply EmulatorControl::send(const QByteArray& method, const QString& path,
                                             const QByteArray& body, const QByteArray& token,
                                             const QByteArray& contentType) {
    QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", contentType}};
    // An empty token leaves the header out altogether, which makes the request one without a
    // session.
    if (!token.isEmpty())
        headers.append({"Authorization", "Bearer " + token});
    return sendTo(method, m_baseUrl + path, body, headers);
}

EmulatorControl::Reply
EmulatorControl::sendTo(const QByteArray& method, const QString& url, const QByteArray& body,
                        const QList<QPair<QByteArray, QByteArray>>& headers) {
    QNetworkAccessManager manager;
    QNetworkRequest request((QUrl(url)));
    // A copy of the default configuration: the harness CA is added for this request alone, and the
    // process-wide default stays as it was.
    auto tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromPath(caFile()));
    request.setSslConfiguration(tls);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    // Only GET goes without a body: a POST needs its Content-Length even when empty.
    QNetworkReply* reply = method == "GET" ? manager.sendCustomRequest(request, method)
                                           : manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the wait after 15 seconds, so a silent emulator cannot hang the test; isFinished()
    // below tells the two endings apart.
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    Reply result;
    if (!reply->isFinished()) {
        reply->abort();
        result.error = QStringLiteral("no reply from the emulator");
    } else {
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        result.headers = reply->rawHeaderPairs();
        // Qt also reports an error for statuses such as 404. With a status present the reply
        // counts as an answer and error stays empty; only a failure without one, such as a refused
        // connection, sets it.
        if (reply->error() != QNetworkReply::NoError && result.status == 0)
            result.error = reply->errorString();
    }
    // Deleted here, before the local manager that owns it goes out of scope.
    delete reply;
    return result;
}

QByteArray EmulatorControl::Reply::header(const QByteArray& name) const {
    // The first match wins when a header is repeated; a missing header gives an empty array.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

Json EmulatorControl::Reply::json() const {
    // With exceptions off, a body that is not JSON gives a discarded value, which the caller can
    // test with is_discarded().
    return Json::parse(body.toStdString(), nullptr, false);
}

EmulatorControl::JsonReply EmulatorControl::sendJson(const QByteArray& method, const QString& path,
                                                     const Json& body, const QString& token) {
    const QByteArray payload =
        body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
    // A status such as 401 is a result here, not a failure; only a missing reply throws.
    const Reply reply = send(method, path, payload, token.toUtf8());
    if (!reply.error.isEmpty())
        throw HarnessMissing("no reply from the emulator for " + path.toStdString() + ": " +
                             reply.error.toStdString());
    Json parsed = Json::parse(reply.body.toStdString(), nullptr, false);
    return {reply.status, parsed.is_discarded() ? Json() : std::move(parsed)};
}

// Any status but 200 throws with the reply's body in the message, so a control step that failed
// ends the test there. The last parse may throw too: a 200 reply must carry JSON, even where the
// caller ignores it.
Json EmulatorControl::call(const QByteArray& method, const QString& path, const Json& body) {
    const QByteArray payload =
        body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
    const Reply reply = send(method, path, payload);
    if (!reply.error.isEmpty() || reply.status != 200)
        throw HarnessMissing("emulator control " + path.toStdString() + " failed: " +
                             reply.error.toStdString() + " " + reply.body.toStdString());
    return Json::parse(reply.body.toStdString());
}

QString EmulatorControl::openSession(const QString& email) {
    const Json reply = call("POST", "/__emulator/sessions", {{"email", email.toStdString()}});
    return QString::fromStdString(reply["token"].get<std::string>());
}

void EmulatorControl::upsertAccount(const Json& description) {
    call("POST", "/__emulator/accounts", description);
}

void EmulatorControl::addFault(const Json& fault) {
    call("POST", "/__emulator/faults", fault);
}

void EmulatorControl::clearFaults() {
    call("DELETE", "/__emulator/faults");
}

Json EmulatorControl::requests(const QString& path, const QString& token) {
    // Encoding also covers slashes, so "/api/x" is sent as "%2Fapi%2Fx" and stays one query value.
    const Json all = call("GET", "/__emulator/requests?path=" + QUrl::toPercentEncoding(path));
    if (token.isEmpty())
        return all;
    const std::string bearer = "Bearer " + token.toStdString();
    Json sent = Json::array();
    for (const Json& entry : all) {
        // Entries without the header compare as an empty string and drop out; the others must
        // match the whole "Bearer ..." value.
        if (entry["headers"].value("authorization", "") == bearer)
            sent.push_back(entry);
    }
    return sent;
}

Json EmulatorControl::probed(const QString& path, const QString& probe) {
    Json found = Json::array();
    for (const Json& entry : requests(path)) {
        // A request without a probe reads as an empty string, so an empty `probe` would match
        // those too.
        if (entry["query"].value("probe", "") == probe.toStdString())
            found.push_back(entry);
    }
    return found;
}

Json EmulatorControl::mailbox(const QString& email) {
    return call("GET", "/__emulator/mailbox?email=" + QUrl::toPercentEncoding(email));
}

void EmulatorControl::addOneSidedFolder(const QString& email, const QString& name,
                                        const QString& side, int count, int unreadCount) {
    call("POST", "/__emulator/mailbox/folders",
         {{"email", email.toStdString()},
          {"name", name.toStdString()},
          {"only", side.toStdString()},
          {"count", count},
          {"unreadCount", unreadCount}});
}

void EmulatorControl::overrideUnreadCount(const QString& email, const QString& folder,
                                          int unreadCount) {
    // Shares its route with overrideSnippet; the keys in the body tell which value is overridden.
    call("POST", "/__emulator/mailbox/overrides",
         {{"email", email.toStdString()},
          {"folder", folder.toStdString()},
          {"unreadCount", unreadCount}});
}

void EmulatorControl::overrideSnippet(const QString& email, const QString& folder,
                                      quint32 remoteUid, const QString& snippet) {
    // A snippet belongs to one message, so the body names the remoteUid besides the folder.
    call("POST", "/__emulator/mailbox/overrides",
         {{"email", email.toStdString()},
          {"folder", folder.toStdString()},
          {"remoteUid", remoteUid},
          {"snippet", snippet.toStdString()}});
}

void EmulatorControl::overrideQuota(const QString& email, const Json& quota) {
    call("POST", "/__emulator/mailbox/quota", {{"email", email.toStdString()}, {"quota", quota}});
}

void EmulatorControl::scriptMoveJobs(const QString& email, const Json& next, const Json& fallback) {
    Json body = {{"email", email.toStdString()}, {"next", next}};
    // Left out when null, so that the emulator sees no "default" key rather than a null one.
    if (!fallback.is_null())
        body["default"] = fallback;
    call("POST", "/__emulator/mailbox/move-jobs", body);
}

void EmulatorControl::scriptMoveJob(const QString& email, long long jobId, const Json& script) {
    Json body = script;
    // Set after the copy, so the `email` argument wins over one in the script.
    body["email"] = email.toStdString();
    call("POST", "/__emulator/mailbox/move-jobs/" + QString::number(jobId), body);
}

void EmulatorControl::throttleSyncAll(const QString& email, int throttleMs,
                                      const QString& message) {
    Json body = {{"email", email.toStdString()}, {"throttleMs", throttleMs}};
    if (!message.isEmpty())
        body["message"] = message.toStdString();
    call("POST", "/__emulator/mailbox/sync-all", body);
}

void EmulatorControl::setAccountRecovery(const QString& email, const QString& recoveryEmail,
                                         const QString& companyName) {
    call("POST", "/__emulator/account-recovery",
         {{"email", email.toStdString()},
          {"recoveryEmail", recoveryEmail.toStdString()},
          {"companyName", companyName.toStdString()}});
}

Json EmulatorControl::authMail(const QString& to) {
    return call("GET", "/__emulator/auth-mail?to=" + QUrl::toPercentEncoding(to));
}

Json EmulatorControl::latestRecoveryCode(const QString& recoveryEmail) {
    const Json mail = authMail(recoveryEmail);
    // Walks from the newest mail back, since the outbox may hold other kinds and earlier codes for
    // the same address.
    for (auto it = mail.rbegin(); it != mail.rend(); ++it) {
        if ((*it)["kind"] == "recovery-code")
            return *it;
    }
    throw HarnessMissing("no recovery code was mailed to " + recoveryEmail.toStdString());
}

void EmulatorControl::setRecoveryCodeTiming(const QString& recoveryEmail, int expiresInSeconds,
                                            int resendAfterSeconds) {
    call("POST", "/__emulator/recovery-codes/timing",
         {{"recoveryEmail", recoveryEmail.toStdString()},
          {"expiresInSeconds", expiresInSeconds},
          {"resendAfterSeconds", resendAfterSeconds}});
}

void EmulatorControl::planSignUpStream(const Json& plan) {
    call("POST", "/__emulator/signup-streams", plan);
}

Json EmulatorControl::describeAutoSend(const QString& email, Json description) {
    // `description` is taken by value, so the caller's object keeps its own email and can be
    // reused for another account.
    description["email"] = email.toStdString();
    return call("POST", "/__emulator/auto-send", description)["overview"];
}

Json EmulatorControl::autoSendOverview(const QString& email) {
    return call("GET", "/__emulator/auto-send?email=" + QUrl::toPercentEncoding(email))["overview"];
}

Json EmulatorControl::describeFiles(const QString& email, Json description) {
    description["email"] = email.toStdString();
    return call("POST", "/__emulator/files", description)["items"];
}

Json EmulatorControl::pointFileAtSecondOrigin(const QString& email, const QString& id, Json how) {
    // By default `how` is a null value; the first assignment by key turns it into an object.
    how["email"] = email.toStdString();
    how["id"] = id.toStdString();
    return call("POST", "/__emulator/files/point", how);
}

Json EmulatorControl::fileUploads(const QString& email) {
    return call("GET", "/__emulator/files/uploads?email=" + QUrl::toPercentEncoding(email));
}

Json EmulatorControl::secondOrigin() {
    return call("GET", "/__emulator/second-origin");
}

Json EmulatorControl::publishOnSecondOrigin(const QByteArray& bytes, const QString& contentType) {
    return call("POST", "/__emulator/second-origin/blobs",
                {{"bodyBase64", bytes.toBase64().toStdString()},
                 {"contentType", contentType.toStdString()}});
}

Json EmulatorControl::secondOriginRequests(const QString& path) {
    return call("GET", "/__emulator/second-origin/requests?path=" + QUrl::toPercentEncoding(path));
}

} // namespace brindle::test
