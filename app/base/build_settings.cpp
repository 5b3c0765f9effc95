/*
 * Answers each setting from constants compiled into the build, and lets a test build override most
 * of them from the environment. Two helpers, one for texts and one for ports, make that choice
 * anew on each call; the version and the legal notice bypass them. installTrustedCertificates()
 * changes the process-wide TLS defaults, which sockets copy when they are created, so it has to
 * run before the first connection.
 */
#include "base/build_settings.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QtGlobal>

#include "build_config.h"

namespace brindle {

namespace {

QString setting(const char* name, const char* builtIn) {
    if constexpr (brindle::build::kTestBuild) {
        // A variable that is set but empty still replaces the built-in text, so a test can blank a
        // setting.
        if (qEnvironmentVariableIsSet(name))
            return qEnvironmentVariable(name);
    }
    return QString::fromUtf8(builtIn);
}

quint16 port(const char* name, int builtIn) {
    if constexpr (brindle::build::kTestBuild) {
        bool ok = false;
        const int value = qEnvironmentVariableIntValue(name, &ok);
        // Takes 1 to 65535 only; "0", "70000" or text that is no number leaves the built-in port
        // in force.
        if (ok && value > 0 && value < 65536)
            return static_cast<quint16>(value);
    }
    return static_cast<quint16>(builtIn);
}

} // namespace

QString BuildSettings::versionText() {
    return QString::fromUtf8(brindle::build::kVersionText);
}

QString BuildSettings::apiBaseUrl() {
    return setting("BRINDLE_API_BASE_URL", brindle::build::kApiBaseUrl);
}

QString BuildSettings::mailHost() {
    return setting("BRINDLE_MAIL_HOST", brindle::build::kMailHost);
}

quint16 BuildSettings::imapPort() {
    return port("BRINDLE_IMAP_PORT", brindle::build::kImapPort);
}

quint16 BuildSettings::smtpPort() {
    return port("BRINDLE_SMTP_PORT", brindle::build::kSmtpPort);
}

QString BuildSettings::clientDomain() {
    return setting("BRINDLE_CLIENT_DOMAIN", brindle::build::kClientDomain);
}

QString BuildSettings::legalNotice() {
    return QString::fromUtf8(brindle::build::kLegalNotice);
}

QString BuildSettings::publicSiteUrl() {
    return setting("BRINDLE_PUBLIC_SITE_URL", brindle::build::kPublicSiteUrl);
}

QString BuildSettings::extraCaFile() {
    return setting("BRINDLE_EXTRA_CA_FILE", brindle::build::kExtraCaFile);
}

bool BuildSettings::installTrustedCertificates() {
    const QString file = extraCaFile();
    // Having no extra CA configured counts as success and leaves the defaults untouched.
    if (file.isEmpty())
        return true;
    const auto certificates = QSslCertificate::fromPath(file, QSsl::Pem);
    // An unreadable file and a file without a PEM certificate both end up here, as fromPath()
    // gives an empty list for either.
    if (certificates.isEmpty())
        return false;
    auto configuration = QSslConfiguration::defaultConfiguration();
    // This changes a copy, which takes effect only once it is set as the default again.
    configuration.addCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}

} // namespace brindle
