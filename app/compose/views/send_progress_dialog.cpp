#include "compose/views/send_progress_dialog.h"

#include <cmath>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "compose/state/compose_state.h"
#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/dialog_route.h"
#include "ui/drop_shadow.h"
#include "ui/glyph_view.h"
#include "ui/kit_style.h"
#include "ui/overlay_route.h"

namespace brindle {

namespace {

constexpr int kMaxWidth = 420;
constexpr int kMargin = 16;
constexpr int kHeightMs = 180;
constexpr qreal kRadius = 16;

TranslatedText* text(const QString& korean, qreal size, QFont::Weight weight, const QColor& color) {
    auto* label = new TranslatedText(korean);
    label->setFont(KitStyle::font(size, weight));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QString barStyle(const QColor& color) {
    return QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                          "QProgressBar::chunk { background: %2; border-radius: 3px; }")
        .arg(KitStyle::outline().name(), color.name());
}

} // namespace

void SendErrorNotifier::setText(const std::optional<QString>& text) {
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT changed();
}

SendProgressFigures sendProgressFigures(int done, int total) {
    SendProgressFigures figures;
    if (total < 1)
        return figures;
    figures.done = std::clamp(done, 0, total);
    figures.fraction = double(figures.done) / total;
    // std::round takes halves away from zero.
    figures.percent = int(std::round(*figures.fraction * 100));
    return figures;
}

SendProgressMode sendProgressMode(const std::optional<QString>& errorText, int total) {
    if (errorText)
        return SendProgressMode::error;
    return total > 1 ? SendProgressMode::batch : SendProgressMode::single;
}

SendProgressDialog::SendProgressDialog(ComposeState& state, SendErrorNotifier& notifier,
                                       QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
    , m_notifier(&notifier)
    , m_icon(new GlyphView(Glyph::send, 24, AppTheme::accent()))
    , m_title(text(QString(), 18, QFont::Bold, KitStyle::text()))
    , m_subtitle(text(QString(), 13, QFont::Normal, KitStyle::mutedText()))
    , m_waitLine(text(QStringLiteral("메일 서버 응답 대기 중"), 14, QFont::Medium,
                      KitStyle::secondaryText()))
    , m_progressSection(new QWidget)
    , m_countRow(new QWidget)
    , m_countLine(new QLabel)
    , m_percent(new QLabel)
    , m_bar(new QProgressBar)
    , m_errorSection(new QWidget)
    , m_errorBox(new QFrame)
    , m_errorText(new QLabel)
    , m_errorHint(text(QStringLiteral("원인을 확인한 뒤 다시 보내주세요."), 13, QFont::Normal,
                       KitStyle::mutedText()))
    , m_confirm(new QPushButton)
    , m_heightAnimation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("sendProgressDialog"));
    setAttribute(Qt::WA_StyledBackground, false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(m_icon, 0, Qt::AlignTop);
    auto* headings = new QVBoxLayout;
    headings->setSpacing(4);
    headings->addWidget(m_title);
    headings->addWidget(m_subtitle);
    header->addLayout(headings, 1);
    column->addLayout(header);
    column->addSpacing(20);

    // Each mode's part in a section of its own, so hidden parts leave no spacing behind.
    auto* progressColumn = new QVBoxLayout(m_progressSection);
    progressColumn->setContentsMargins(0, 0, 0, 0);
    progressColumn->setSpacing(10);
    progressColumn->addWidget(m_waitLine);
    auto* countLayout = new QHBoxLayout(m_countRow);
    countLayout->setContentsMargins(0, 0, 0, 0);
    m_countLine->setFont(KitStyle::font(14, QFont::Medium));
    setTextColor(m_countLine, KitStyle::secondaryText());
    m_percent->setFont(KitStyle::font(14, QFont::Bold));
    setTextColor(m_percent, AppTheme::accent());
    countLayout->addWidget(m_countLine, 1);
    countLayout->addWidget(m_percent);
    progressColumn->addWidget(m_countRow);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    m_bar->setStyleSheet(barStyle(AppTheme::accent()));
    progressColumn->addWidget(m_bar);
    column->addWidget(m_progressSection);

    auto* errorSection = new QVBoxLayout(m_errorSection);
    errorSection->setContentsMargins(0, 0, 0, 0);
    errorSection->setSpacing(0);
    m_errorBox->setObjectName(QStringLiteral("sendErrorBox"));
    m_errorBox->setStyleSheet(
        QStringLiteral("#sendErrorBox { background: #FDF0F0; border: 1px solid #F5C2C2;"
                       " border-radius: 10px; }"));
    auto* errorColumn = new QVBoxLayout(m_errorBox);
    errorColumn->setContentsMargins(14, 12, 14, 12);
    errorColumn->setSpacing(6);
    errorColumn->addWidget(
        text(QStringLiteral("전송하지 못한 이유"), 13, QFont::Bold, AppTheme::error()));
    // The server's or the app's own text, shown as it is.
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    m_errorText->setFont(KitStyle::font(14));
    setTextColor(m_errorText, KitStyle::text());
    m_errorText->setObjectName(QStringLiteral("sendErrorText"));
    errorColumn->addWidget(m_errorText);
    errorSection->addWidget(m_errorBox);
    errorSection->addSpacing(10);
    errorSection->addWidget(m_errorHint);
    errorSection->addSpacing(20);
    m_confirm->setProperty("primary", true);
    m_confirm->setObjectName(QStringLiteral("sendErrorConfirm"));
    m_confirm->setMinimumHeight(40);
    errorSection->addWidget(m_confirm);
    column->addWidget(m_errorSection);
    connect(m_confirm, &QPushButton::clicked, this, &SendProgressDialog::confirmed);

    m_heightAnimation->setDuration(kHeightMs);
    m_heightAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_heightAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_shownHeight = v.toInt();
        Q_EMIT shownHeightChanged();
    });
    // A text that wrapped anew while the card moved asks for one more step.
    connect(m_heightAnimation, &QVariantAnimation::finished, this,
            &SendProgressDialog::easeToContentHeight);
    connect(&state, &AreaState::changed, this, &SendProgressDialog::refresh);
    connect(&notifier, &SendErrorNotifier::changed, this, &SendProgressDialog::refresh);
    refresh();
    m_shownHeight = targetHeight();
}

int SendProgressDialog::targetHeight() const {
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                         : layout()->totalSizeHint().height();
}

void SendProgressDialog::refresh() {
    if (!m_state || !m_notifier)
        return;
    const std::optional<QString> error = m_notifier->text();
    const int total = m_state->sendTotal;
    m_mode = sendProgressMode(error, total);
    const bool failed = m_mode == SendProgressMode::error;
    const bool batch = m_mode == SendProgressMode::batch;
    m_icon->setGlyph(failed ? Glyph::error : Glyph::send);
    m_icon->setColor(failed ? AppTheme::error() : AppTheme::accent());
    m_title->setKoreanText(failed  ? QStringLiteral("메일 전송 오류")
                           : batch ? QStringLiteral("개별 발송 요청")
                                   : QStringLiteral("메일 전송"));
    m_subtitle->setKoreanText(
        failed ? QStringLiteral("작성한 내용은 그대로 유지됩니다.")
        : batch ? QStringLiteral("수신자별 메일을 발송 대기열에 등록하고 있습니다.")
                : QStringLiteral("메일 서버에 전송을 요청하고 있습니다."));
    m_waitLine->setVisible(m_mode == SendProgressMode::single);
    m_countRow->setVisible(batch);
    m_progressSection->setVisible(!failed);
    m_errorSection->setVisible(failed);
    m_confirm->setText(translate(this, QStringLiteral("확인")));
    if (failed)
        m_errorText->setText(*error);
    if (batch) {
        const SendProgressFigures figures = sendProgressFigures(m_state->sendDone, total);
        m_countLine->setText(
            translate(this, QStringLiteral("발송 요청 %1 / %2").arg(figures.done).arg(total)));
        m_percent->setText(QString::number(figures.percent) + u'%');
        m_bar->setRange(0, 1000);
        m_bar->setValue(int(std::lround(figures.fraction.value_or(0) * 1000)));
    } else if (m_state->sendDataFraction) {
        // The share of the message written once DATA has started.
        m_bar->setRange(0, 1000);
        m_bar->setValue(int(std::lround(*m_state->sendDataFraction * 1000)));
    } else {
        m_bar->setRange(0, 0);
    }
    easeToContentHeight();
}

void SendProgressDialog::easeToContentHeight() {
    const int target = targetHeight();
    if (target == m_shownHeight && m_heightAnimation->state() != QAbstractAnimation::Running)
        return;
    if (!isVisible()) {
        m_heightAnimation->stop();
        m_shownHeight = target;
        Q_EMIT shownHeightChanged();
        return;
    }
    m_heightAnimation->stop();
    m_heightAnimation->setStartValue(m_shownHeight);
    m_heightAnimation->setEndValue(target);
    m_heightAnimation->start();
}

void SendProgressDialog::place(const QRect& geometry) {
    setGeometry(geometry);
    // The route places the card while it may still be hidden, when no resize reaches the
    // layout: lay the content out for the placed size now.
    layout()->invalidate();
    layout()->activate();
}

bool SendProgressDialog::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Shown or hidden parts and wrapped texts settle in the layout pass after a change.
    if (event->type() == QEvent::LayoutRequest)
        easeToContentHeight();
    return handled;
}

void SendProgressDialog::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        refresh();
}

void SendProgressDialog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_heightAnimation->state() != QAbstractAnimation::Running &&
        targetHeight() != m_shownHeight) {
        m_shownHeight = targetHeight();
        Q_EMIT shownHeightChanged();
    }
}

void SendProgressDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

OverlayRoute* openSendProgressDialog(QWidget* host, ComposeState& state,
                                     SendErrorNotifier& notifier) {
    auto* route = new OverlayRoute(host);
    auto* dialog = new SendProgressDialog(state, notifier, route);
    route->setBarrierColor(QColor(0x0B, 0x12, 0x20, 140));
    route->setDismissible(false);
    route->setTransition(kHeightMs, QEasingCurve::OutCubic);
    route->setPageLayout([dialog](OverlayRoute& r) {
        const int width = std::min(kMaxWidth, std::max(0, r.width() - 2 * kMargin));
        if (dialog->width() != width)
            dialog->resize(width, dialog->height());
        const int height = std::min(dialog->shownHeight(), std::max(0, r.height() - 2 * kMargin));
        dialog->place(QRect((r.width() - width) / 2, (r.height() - height) / 2, width, height));
    });
    QPointer<OverlayRoute> guard(route);
    const auto follow = [guard, &notifier] {
        if (!guard)
            return;
        // Back closes the error form only; a running send cannot be dismissed.
        guard->setDismissible(notifier.text().has_value());
        guard->update();
        guard->resize(guard->size());
    };
    QObject::connect(&notifier, &SendErrorNotifier::changed, route, follow);
    QObject::connect(dialog, &SendProgressDialog::shownHeightChanged, route, [guard, dialog] {
        if (guard)
            dialog->place(QRect(dialog->x(), (guard->height() - dialog->shownHeight()) / 2,
                                dialog->width(), dialog->shownHeight()));
    });
    QObject::connect(dialog, &SendProgressDialog::confirmed, route, [guard] {
        if (guard)
            guard->close();
    });
    route->open();
    follow();
    return route;
}

} // namespace brindle
