#pragma once

#include <functional>

#include <QUrl>
#include <QWidget>

namespace brindle {

class AuthFooterLink;

// The foot of every form pane: the build's legal notice line, "이용약관" and the
// emphasized "개인정보처리방침", which open the terms and privacy pages of the public
// web site. What the opener makes of an address is not looked at.
class AuthLegalFooter : public QWidget {
    Q_OBJECT

public:
    using UrlOpener = std::function<void(const QUrl&)>;

    // Without an opener the address goes to the system's browser.
    explicit AuthLegalFooter(UrlOpener opener = {}, QWidget* parent = nullptr);

    static QUrl termsUrl();
    static QUrl privacyUrl();
    static void openInBrowser(const QUrl& url);

    AuthFooterLink* termsLink() const { return m_terms; }
    AuthFooterLink* privacyLink() const { return m_privacy; }

private:
    UrlOpener m_opener;
    AuthFooterLink* m_terms;
    AuthFooterLink* m_privacy;
};

} // namespace brindle
