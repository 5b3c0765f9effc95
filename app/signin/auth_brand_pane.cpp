#include "signin/auth_brand_pane.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "i18n/translated_text.h"
#include "signin/auth_text_style.h"
#include "signin/login_visual.h"
#include "ui/flow_layout.h"

namespace brindle {

namespace {

constexpr int kMargin = 48;

void paintCircle(QPainter& painter, const QPointF& centre, qreal size, qreal opacity) {
    painter.setBrush(QColor(255, 255, 255, static_cast<int>(255 * opacity)));
    painter.drawEllipse(centre, size / 2, size / 2);
}

} // namespace

AuthBrandChip::AuthBrandChip(const QString& korean, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("auth-brand-chip"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#auth-brand-chip { background: rgba(255,255,255,40);"
                       " border: 1px solid rgba(255,255,255,70); border-radius: 14px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 5, 12, 5);
    auto* text = makeAuthText(korean, QStringLiteral("auth-brand-chip-text"), 13, QFont::DemiBold,
                              Qt::white, this);
    text->setWordWrap(false);
    layout->addWidget(text);
}

AuthBrandPane::AuthBrandPane(const QString& key, QWidget* parent)
    : QWidget(parent)
    , m_visual(new LoginVisual) {
    setObjectName(key);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget"
                                         " { background: transparent; }"));
    outer->addWidget(scroll);

    auto* middle = new QWidget;
    auto* centring = new QVBoxLayout(middle);
    centring->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    auto* column = new QWidget(middle);
    column->setMaximumWidth(kColumnWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(m_visual);
    auto* chips = new QWidget(column);
    auto* chipRow = new FlowLayout(chips, 8, 8);
    chipRow->setContentsMargins(0, 0, 0, 0);
    for (const char* chip : {"내 도메인 주소", "웹메일", "팀 메일함"})
        chipRow->addWidget(new AuthBrandChip(QString::fromUtf8(chip), chips));
    layout->addWidget(chips);
    layout->addWidget(makeAuthText(QStringLiteral("회사 메일의 시작부터 운영까지,\n한 화면에서 "
                                                  "이어집니다."),
                                   QStringLiteral("auth-brand-headline"), 30, QFont::ExtraBold,
                                   Qt::white, column));
    layout->addWidget(makeAuthText(
        QStringLiteral("도메인 연결 안내, 대표 메일과 팀원 계정, 일상적인 "
                       "메일 업무까지\nBrindle에서 간결하게 관리하세요."),
        QStringLiteral("auth-brand-body"), 15, QFont::Normal, QColor(255, 255, 255, 184), column));
    centring->addStretch();
    centring->addWidget(column, 0, Qt::AlignHCenter);
    centring->addStretch();
    scroll->setWidget(middle);
    // The column stretches to its width where there is room.
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->setMinimumWidth(0);
}

void AuthBrandPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_visual->setFixedHeight(LoginVisual::heightFor(height()));
    if (QWidget* column = m_visual->parentWidget())
        column->setFixedWidth(std::min(kColumnWidth, std::max(0, width() - 2 * kMargin)));
}

void AuthBrandPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, QColor(0x1D, 0x3F, 0xB8));
    gradient.setColorAt(0.55, QColor(0x2F, 0x6D, 0xF6));
    gradient.setColorAt(1, QColor(0x7F, 0xB2, 0xFF));
    painter.fillRect(rect(), gradient);
    painter.setPen(Qt::NoPen);
    paintCircle(painter, QPointF(width() - 40, 90), 384, 0.15);
    paintCircle(painter, QPointF(30, height() - 30), 512, 0.10);
    const QPointF corner(width() - 80, height() - 90);
    QRadialGradient glow(corner, 160);
    glow.setColorAt(0, QColor(255, 255, 255, 90));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setBrush(glow);
    painter.drawEllipse(corner, 130, 160);
}

} // namespace brindle
