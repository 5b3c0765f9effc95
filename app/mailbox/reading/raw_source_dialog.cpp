/*
 * Presents a message's raw source in a card over the window. showRawSourceDialog builds the dialog
 * inside an OverlayRoute, which lays it out from its own size, dims what lies behind and owns it
 * as its parent. The dialog does not close itself: its close button emits closeRequested, the
 * route closes, and the route's closed signal resumes the waiting coroutine. The source is held
 * twice, in the editor for reading and in m_rawSource for copying.
 */
#include "mailbox/reading/raw_source_dialog.h"

#include <algorithm>

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "ui/icon.h"
#include "ui/kit_style.h"
#include "ui/overlay_route.h"
#include "ui/snack_bar.h"

namespace brindle {

namespace {

constexpr int kMaxWidth = 1100;
constexpr int kMaxHeight = 780;
constexpr qreal kRadius = 18;
// Spacing every line costs a pass over the document: huge sources keep the plain one.
constexpr qsizetype kLineSpacingUpTo = 512 * 1024;

} // namespace

RawSourceDialog::RawSourceDialog(const QString& subject, const QString& rawSource, QWidget* parent)
    : QWidget(parent)
    , m_rawSource(rawSource)
    , m_text(new QTextEdit(this)) {
    setObjectName(QStringLiteral("raw-source-dialog"));

    auto* title = new TranslatedText(QStringLiteral("메일 원본 보기"), this);
    title->setFont(KitStyle::font(18, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: #1F2937;"));
    auto* subjectLine = new QLabel(this);
    subjectLine->setObjectName(QStringLiteral("raw-source-subject"));
    subjectLine->setTextFormat(Qt::PlainText);
    subjectLine->setFont(KitStyle::font(13));
    subjectLine->setStyleSheet(QStringLiteral("color: #71819A;"));
    subjectLine->setMinimumWidth(0);
    // Ignored lets the line be narrower than its text, so a long subject cannot force the dialog
    // wider.
    subjectLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Measured with the font set above, so setFont must come first. The cut is at 800 pixels, and
    // the tooltip keeps the whole subject.
    subjectLine->setText(subjectLine->fontMetrics().elidedText(subject, Qt::ElideRight, 800));
    subjectLine->setToolTip(subject);

    auto* copy = new QToolButton(this);
    copy->setObjectName(QStringLiteral("raw-source-copy"));
    copy->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    copy->setIcon(iconFor(Glyph::copy));
    copy->setText(translate(this, QStringLiteral("복사")));
    copy->setFont(KitStyle::font(14, QFont::Medium));
    copy->setCursor(Qt::PointingHandCursor);
    copy->setAutoRaise(true);
    connect(copy, &QToolButton::clicked, this, &RawSourceDialog::copyRawSource);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("raw-source-close"));
    close->setIcon(iconFor(Glyph::close));
    close->setIconSize(QSize(20, 20));
    close->setToolTip(translate(this, QStringLiteral("닫기")));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &RawSourceDialog::closeRequested);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(title);
    titles->addWidget(subjectLine);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(22, 18, 14, 14);
    head->addLayout(titles, 1);
    head->addWidget(copy);
    head->addWidget(close);

    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background: #E5EBF3;"));

    // Mail is shown as it came: plain text only, never interpreted.
    m_text->setObjectName(QStringLiteral("raw-source-text"));
    m_text->setReadOnly(true);
    m_text->setAcceptRichText(false);
    m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    // Raw mail can hold long runs without a space, which break anywhere instead of running past
    // the edge.
    m_text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    m_text->setFont(mono);
    m_text->setFrameShape(QFrame::NoFrame);
    // Transparent, so that the ground painted in paintEvent shows through with its rounded lower
    // corners.
    m_text->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; color: #1F2937; }"));
    m_text->setPlainText(rawSource);
    // size counts UTF-16 units, so the limit is 524288 of them and not bytes. The format goes to
    // blocks that exist, so this must follow setPlainText.
    if (rawSource.size() <= kLineSpacingUpTo) {
        QTextCursor all(m_text->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat spacing;
        spacing.setLineHeight(155, QTextBlockFormat::ProportionalHeight);
        all.mergeBlockFormat(spacing);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(head);
    layout->addWidget(divider);
    layout->addWidget(m_text, 1);
    setNarrow(false);
}

void RawSourceDialog::setNarrow(bool narrow) {
    m_text->document()->setDocumentMargin(narrow ? 14 : 20);
}

// Centres a card of at most 1100 by 780 and keeps a least margin. A 1600 by 900 window gives 250
// and 60, which leaves exactly 1100 by 780. At 600 by 800 the halves are -250 and 10, so the
// narrow margins 12 and 18 win and leave 576 by 764.
QMargins RawSourceDialog::insetsFor(const QSize& window) {
    const bool narrow = window.width() < kNarrowBelow;
    const int side = narrow ? 12 : 28;
    const int vertical = narrow ? 18 : 32;
    const int horizontal = std::max(side, (window.width() - kMaxWidth) / 2);
    const int topBottom = std::max(vertical, (window.height() - kMaxHeight) / 2);
    return {horizontal, topBottom, horizontal, topBottom};
}

void RawSourceDialog::copyRawSource() {
    // The kept string goes out, not the editor's text, in which Qt has replaced the line breaks
    // with its own.
    QGuiApplication::clipboard()->setText(m_rawSource);
    if (isVisible())
        SnackBar::showMessage(this, translate(this, QStringLiteral("메일 원본을 복사했습니다.")));
}

void RawSourceDialog::paintEvent(QPaintEvent*) {
    // The text's ground, clipped by the rounded corners below the head.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(card, Qt::white);
    painter.setClipPath(card);
    // The rectangle reaches 18 below the text and the clip cuts it back to the card's rounded
    // edge; the white fill stays visible behind the head.
    painter.fillRect(m_text->geometry().adjusted(0, 0, 0, kRadius), QColor(0xF7, 0xF9, 0xFC));
}

// item is taken by value, so the coroutine holds its own copy while it waits.
QCoro::Task<> showRawSourceDialog(QWidget* context, MailListItem item) {
    if (!context || !item.rawSource || item.rawSource->isEmpty())
        co_return;
    QWidget* host = context->window();
    auto* route = new OverlayRoute(host);
    route->setObjectName(QStringLiteral("raw-source-route"));
    route->setBarrierColor(QColor(0x0B, 0x12, 0x20, 0x73));
    route->setTransition(160, QEasingCurve::OutCubic);
    auto* dialog = new RawSourceDialog(item.subject, *item.rawSource, route);
    route->setPageLayout([dialog](OverlayRoute& shown) {
        // The same limit is used in insetsFor, so text margin and card margins switch together:
        // narrow at 719, wide at 720.
        dialog->setNarrow(shown.width() < RawSourceDialog::kNarrowBelow);
        dialog->setGeometry(shown.rect().marginsRemoved(RawSourceDialog::insetsFor(shown.size())));
    });
    QObject::connect(dialog, &RawSourceDialog::closeRequested, route, [route] { route->close(); });
    dialog->show();
    route->open();
    co_await qCoro(route, &OverlayRoute::closed);
}

} // namespace brindle
