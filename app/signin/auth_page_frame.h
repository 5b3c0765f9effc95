#pragma once

#include <QWidget>

#include "signin/auth_legal_footer.h"

namespace brindle {

class AuthPagePanes;

// The page that the find-ID, password-reset and sign-up screens put their forms into:
// the two panes of the sign-in pages, and in the middle of the form pane the badge,
// the title, the grey description and then `body`.
class AuthPageFrame : public QWidget {
    Q_OBJECT

public:
    AuthPageFrame(const QString& titleKorean, const QString& descriptionKorean, QWidget* body,
                  AuthLegalFooter::UrlOpener opener = {}, QWidget* parent = nullptr);

    AuthPagePanes* panes() const { return m_panes; }
    QWidget* body() const { return m_body; }

private:
    QWidget* m_body;
    AuthPagePanes* m_panes;
};

} // namespace brindle
