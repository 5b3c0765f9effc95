/*
 * Builds the page's column of badge, title, description and form body, then hands it to
 * AuthPagePanes, which puts it into the scrolling middle area. The opener travels on through the
 * panes to the legal footer.
 */
#include "signin/auth_page_frame.h"

#include <QVBoxLayout>

#include "i18n/translated_text.h"
#include "signin/auth_brand_badge.h"
#include "signin/auth_page_panes.h"
#include "signin/auth_text_style.h"

namespace brindle {

AuthPageFrame::AuthPageFrame(const QString& titleKorean, const QString& descriptionKorean,
                             QWidget* body, AuthLegalFooter::UrlOpener opener, QWidget* parent)
    : QWidget(parent)
    , m_body(body) {
    setObjectName(QStringLiteral("auth-page"));
    // Created without a parent because the panes do not exist yet; they adopt it below. `body`
    // becomes a child of this widget when it is added to the column.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new AuthBrandBadge(content), 0, Qt::AlignLeft);
    column->addWidget(makeAuthText(titleKorean, QStringLiteral("auth-page-title"), 26,
                                   QFont::ExtraBold, authTitleText(), content));
    column->addWidget(makeAuthText(descriptionKorean, QStringLiteral("auth-page-description"), 14,
                                   QFont::Normal, authGreyText(), content));
    // Adds to the column's spacing, setting the form further from the description than the texts
    // are from each other.
    column->addSpacing(16);
    column->addWidget(body);
    m_panes =
        new AuthPagePanes(QStringLiteral("auth-page-form-pane"),
                          QStringLiteral("auth-page-brand-pane"), content, std::move(opener), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panes);
}

} // namespace brindle
