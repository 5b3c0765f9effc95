#pragma once

#include <QString>

namespace brindle {

// The settings of the build. A test build also takes each one from an environment
// variable of the same name (BRINDLE_API_BASE_URL, BRINDLE_MAIL_HOST, BRINDLE_IMAP_PORT,
// BRINDLE_SMTP_PORT, BRINDLE_CLIENT_DOMAIN, BRINDLE_PUBLIC_SITE_URL,
// BRINDLE_EXTRA_CA_FILE), so the test servers can run on free ports.
class BuildSettings {
public:
    static QString versionText();
    static QString apiBaseUrl();
    static QString mailHost();
    static quint16 imapPort();
    static quint16 smtpPort();
    static QString clientDomain();
    static QString publicSiteUrl();
    // The short legal line under the sign-in pages; fixed at build time.
    static QString legalNotice();
    static QString extraCaFile();

    // Adds the extra CA to the process's default TLS configuration, on top of the
    // system's. Returns false when a configured file cannot be read as PEM.
    static bool installTrustedCertificates();
};

} // namespace brindle
