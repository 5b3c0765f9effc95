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
                                             const QByteArray& body, const QByteArray& token) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(m_baseUrl + path));
    auto tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromPath(caFile()));
    request.setSslConfiguration(tls);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token);
    QNetworkReply* reply = body.isEmpty() ? manager.sendCustomRequest(request, method)
                                          : manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    Reply result;
    if (!reply->isFinished()) {
        reply->abort();
        result.error = QStringLiteral("no reply from the emulator");
    } else {
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        if (reply->error() != QNetworkReply::NoError && result.status == 0)
            result.error = reply->errorString();
    }
    delete reply;
    return result;
}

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
    const Json all = call("GET", "/__emulator/requests?path=" + QUrl::toPercentEncoding(path));
    if (token.isEmpty())
        return all;
    const std::string bearer = "Bearer " + token.toStdString();
    Json sent = Json::array();
    for (const Json& entry : all) {
        if (entry["headers"].value("authorization", "") == bearer)
            sent.push_back(entry);
    }
    return sent;
}

Json EmulatorControl::probed(const QString& path, const QString& probe) {
    Json found = Json::array();
    for (const Json& entry : requests(path)) {
        if (entry["query"].value("probe", "") == probe.toStdString())
            found.push_back(entry);
    }
    return found;
}

} // namespace brindle::test
