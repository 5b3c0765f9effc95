#include "mailbox/reading/recipients_dialog.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "ui/icon.h"
#include "ui/kit_style.h"
#include "ui/overlay_route.h"

namespace brindle {

namespace {

constexpr qreal kRadius = 20;
constexpr qreal kMaxHeightShare = 0.72;
constexpr int kMaxWidth = 720;

QWidget* divider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: #E5EBF3;"));
    return line;
}

} // namespace

RecipientsDialog::RecipientsDialog(const QStringList& addresses, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("recipients-dialog"));
    auto* title = new TranslatedText(QStringLiteral("받는 사람 ") +
                                         QString::number(addresses.size()) + QStringLiteral("명"),
                                     this);
    title->setObjectName(QStringLiteral("recipients-dialog-title"));
    title->setFont(KitStyle::font(17, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: #1F2937;"));
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("recipients-dialog-close"));
    close->setIcon(iconFor(Glyph::close));
    close->setIconSize(QSize(20, 20));
    close->setAutoRaise(true);
    close->setToolTip(translate(this, QStringLiteral("닫기")));
    connect(close, &QToolButton::clicked, this, &RecipientsDialog::closeRequested);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(22, 16, 12, 12);
    head->addWidget(title, 1);
    head->addWidget(close);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("recipients-dialog-list"));
    auto* entries = new QVBoxLayout(list);
    entries->setContentsMargins(22, 4, 22, 16);
    entries->setSpacing(0);
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        if (i > 0)
            entries->addWidget(divider(list));
        auto* entry = new QLabel(addresses.at(i), list);
        entry->setObjectName(QStringLiteral("recipients-dialog-entry"));
        entry->setTextFormat(Qt::PlainText);
        entry->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        entry->setFont(KitStyle::font(15));
        entry->setStyleSheet(QStringLiteral("color: #1F2937; padding: 12px 0;"));
        entry->setWordWrap(true);
        entries->addWidget(entry);
    }
    entries->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    list->setStyleSheet(QStringLiteral("#recipients-dialog-list { background: white; }"));
    scroll->setWidget(list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(head);
    layout->addWidget(divider(this));
    layout->addWidget(scroll, 1);
}

void RecipientsDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    // Only the top corners are round: the bottom ones sit on the window's edge.
    sheet.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kRadius), kRadius, kRadius);
    painter.fillPath(sheet, Qt::white);
}

void showRecipientsDialog(QWidget* context, const QStringList& addresses) {
    if (!context)
        return;
    auto* route = new OverlayRoute(context->window());
    route->setObjectName(QStringLiteral("recipients-route"));
    route->setBarrierColor(QColor(0x0B, 0x12, 0x20, 0x73));
    route->setTransition(200, QEasingCurve::OutCubic, false);
    auto* sheet = new RecipientsDialog(addresses, route);
    route->setPageLayout([sheet](OverlayRoute& shown) {
        const int width = std::min(kMaxWidth, shown.width());
        const int wanted = sheet->sizeHint().height();
        const int height =
            std::min(std::max(wanted, 200), static_cast<int>(shown.height() * kMaxHeightShare));
        // Rises from the bottom edge as the route opens.
        const int top = shown.height() - static_cast<int>(height * shown.progress());
        sheet->setGeometry((shown.width() - width) / 2, top, width, height);
    });
    QObject::connect(sheet, &RecipientsDialog::closeRequested, route, [route] { route->close(); });
    sheet->show();
    route->open();
}

} // namespace brindle
