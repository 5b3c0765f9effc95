/*
 * Arranges the form pane and the brand pane and switches between a wide and a narrow look. The
 * constructor builds both looks at once; placePanes then only shows, hides and moves existing
 * widgets, first at construction and again on each resize.
 */
#include "signin/auth_page_panes.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "signin/auth_backdrop_glow.h"
#include "signin/auth_brand_header.h"
#include "signin/auth_brand_pane.h"

namespace brindle {

namespace {

const QMargins kWideMargins(48, 32, 48, 24);
const QMargins kNarrowMargins(24, 20, 24, 16);

} // namespace

// The form pane is initialized first because the glow, the scroll area and the footer take it as
// their parent.
AuthPagePanes::AuthPagePanes(const QString& formPaneKey, const QString& brandPaneKey,
                             QWidget* content, AuthLegalFooter::UrlOpener opener, QWidget* parent)
    : QWidget(parent)
    , m_formPane(new QWidget(this))
    , m_brandPane(new AuthBrandPane(brandPaneKey, this))
    , m_glow(new AuthBackdropGlow(m_formPane))
    , m_middle(new QScrollArea(m_formPane))
    , m_footer(new AuthLegalFooter(std::move(opener), m_formPane)) {
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    setPalette(page);

    auto* panes = new QHBoxLayout(this);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);
    m_formPane->setObjectName(formPaneKey);
    panes->addWidget(m_formPane, 1);
    panes->addWidget(m_brandPane, 1);

    auto* stack = new QVBoxLayout(m_formPane);
    stack->setSpacing(16);
    stack->addWidget(new AuthBrandHeader(m_formPane));
    m_middle->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget grow to the height of the viewport, which gives the stretches around
    // the content room to centre it.
    m_middle->setWidgetResizable(true);
    m_middle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area, its viewport and the inner widget would otherwise paint over the glow
    // behind them.
    m_middle->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget"
                                           " { background: transparent; }"));
    auto* middle = new QWidget;
    auto* centring = new QVBoxLayout(middle);
    centring->setContentsMargins(0, 0, 0, 0);
    content->setParent(middle);
    content->setMaximumWidth(kContentWidth);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Stretches on both sides: the content takes up to its width and stays centred.
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    // With 600 available, the content's share is capped at 408 and the remaining 192 is split into
    // 96 on each side.
    row->addWidget(content, 100);
    row->addStretch(1);
    centring->addStretch();
    centring->addLayout(row);
    centring->addStretch();
    // The inner widget must have its layout before this call, or the scroll area may not show it.
    // The scroll area takes ownership.
    m_middle->setWidget(middle);
    stack->addWidget(m_middle, 1);
    stack->addWidget(m_footer);
    // Keeps the glow beneath the header, middle area and footer, which share its parent.
    m_glow->lower();
    // Needs the form pane's layout to exist, since it sets the margins there.
    placePanes();
}

void AuthPagePanes::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanes();
}

void AuthPagePanes::placePanes() {
    const bool wide = isWide();
    // A hidden widget takes no space in the box layout, so at a width of 1023 the form pane gets
    // the whole row; at 1024 it shares it.
    m_brandPane->setVisible(wide);
    m_glow->setVisible(!wide);
    m_formPane->layout()->setContentsMargins(wide ? kWideMargins : kNarrowMargins);
    // Half of it lies beyond the pane's upper right corner.
    m_glow->move(m_formPane->width() - AuthBackdropGlow::kSize / 2 - 40,
                 -AuthBackdropGlow::kSize / 2 + 20);
}

} // namespace brindle
