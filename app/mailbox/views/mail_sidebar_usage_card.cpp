/*
 * Builds the foot of the sidebar: two forms of the assistant card, of which one shows at a time,
 * above the usage text and its bar. The constructor builds both cards and the bar, then setCompact
 * picks the form; later calls only show, hide and refill those widgets. Usage comes in through
 * setUsage, which splits it between the text and MailUsageBar, while assistant settings pass
 * through relayAddress to become the full card's status line. A press on the compact card or on
 * the full card's button emits openAssistantRequested. MailUsageBar keeps its own percent and
 * compact flag and paints itself from them.
 */
#include "mailbox/views/mail_sidebar_usage_card.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/glyph_view.h"
#include "ui/icon.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

const QColor kUsageGreen(0x22, 0xA0, 0x6B);

// The assistant's ground: a diagonal blue-to-violet gradient.
QString gradientSheet(const char* selector, int radius) {
    // %1 is the selector and %2 the radius, so "QPushButton" with 12 starts as
    // QPushButton{border:none;border-radius:12px. The gradient's corners are fractions of the box,
    // so it stretches with the card.
    return QStringLiteral("%1{border:none;border-radius:%2px;color:white;"
                          "background:qlineargradient(x1:0,y1:0,x2:1,y2:1,"
                          "stop:0 #2F6DF6,stop:1 #7B4DF3);}")
        .arg(QLatin1String(selector))
        .arg(radius);
}

TranslatedText* text(const QString& korean, qreal size, QFont::Weight weight, const QColor& color,
                     QWidget* parent) {
    auto* label = new TranslatedText(korean, parent);
    label->setFont(KitStyle::font(size, weight));
    // The transparent ground lets a card's gradient show behind the label.
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(color.name()));
    return label;
}

} // namespace

MailSidebarUsageCard::MailSidebarUsageCard(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("sidebar-usage-card"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setSpacing(12);
    // Both cards stay in the layout for good. A hidden widget takes no room there, so setCompact
    // can swap them by visibility alone.
    m_compactCard = buildCompactCard();
    m_fullCard = buildFullCard();
    layout->addWidget(m_compactCard);
    layout->addWidget(m_fullCard);

    auto* usageRow = new QHBoxLayout;
    usageRow->setSpacing(8);
    usageRow->addWidget(text(QStringLiteral("사용량"), 13, QFont::DemiBold, KitStyle::text(), this),
                        0, Qt::AlignTop);
    m_usageText = text(QStringLiteral("집계 중"), 12, QFont::Normal, KitStyle::mutedText(), this);
    m_usageText->setObjectName(QStringLiteral("sidebar-usage-text"));
    // The text may run to two lines before it is cut. The title beside it is aligned to the top as
    // well, so it stays level with the first line.
    m_usageText->setAlignment(Qt::AlignTrailing | Qt::AlignTop);
    m_usageText->setOverflow(TranslatedText::Overflow::ellipsis);
    m_usageText->setMaxLines(2);
    m_usageText->setWordWrap(true);
    usageRow->addWidget(m_usageText, 1);
    layout->addLayout(usageRow);
    m_bar = new MailUsageBar(this);
    m_bar->setObjectName(QStringLiteral("sidebar-usage-bar"));
    layout->addWidget(m_bar);
    // Has to come last: setCompact reaches both cards and the bar, which must exist by now.
    setCompact(false);
}

QWidget* MailSidebarUsageCard::buildCompactCard() {
    auto* card = new QPushButton(this);
    card->setObjectName(QStringLiteral("sidebar-ai-compact-card"));
    card->setFixedHeight(48);
    card->setCursor(Qt::PointingHandCursor);
    card->setStyleSheet(gradientSheet("QPushButton", 12));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 0, 12, 0);
    row->setSpacing(10);
    row->addWidget(new GlyphView(Glyph::assistant, 20, Qt::white, card));
    auto* label =
        text(QStringLiteral("AI 어시스트 설정 열기"), 13, QFont::DemiBold, Qt::white, card);
    label->setOverflow(TranslatedText::Overflow::ellipsis);
    label->setMaxLines(1);
    // Presses over the label go to the button beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    row->addWidget(new GlyphView(Glyph::arrowForward, 18, Qt::white, card));
    connect(card, &QPushButton::clicked, this, &MailSidebarUsageCard::openAssistantRequested);
    return card;
}

QWidget* MailSidebarUsageCard::buildFullCard() {
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("sidebar-ai-full-card"));
    card->setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name keeps the gradient off the card's children, above all the white
    // button, which has its own sheet.
    card->setStyleSheet(gradientSheet("#sidebar-ai-full-card", 16));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);

    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(QStringLiteral("AI ASSIST BRIDGE"), 10, QFont::Bold,
                           QColor(255, 255, 255, 190), card));
    titles->addWidget(
        text(QStringLiteral("메일 요약·답장 릴레이"), 15, QFont::Bold, Qt::white, card));
    titles->addWidget(
        text(QStringLiteral("AI 자동화"), 12, QFont::Medium, QColor(255, 255, 255, 210), card));
    head->addLayout(titles, 1);
    auto* badge = new QWidget(card);
    badge->setFixedSize(40, 40);
    badge->setStyleSheet(QStringLiteral("background:rgba(255,255,255,0.22);border-radius:20px;"));
    auto* badgeLayout = new QVBoxLayout(badge);
    badgeLayout->setContentsMargins(10, 10, 10, 10);
    badgeLayout->addWidget(new GlyphView(Glyph::assistant, 20, Qt::white, badge));
    head->addWidget(badge, 0, Qt::AlignTop);
    column->addLayout(head);

    // Created empty. The setAssistantSettings call at the end of this method writes the first
    // text, so the label must exist before it.
    m_status = text(QString(), 12, QFont::Normal, QColor(255, 255, 255, 230), card);
    m_status->setObjectName(QStringLiteral("sidebar-ai-status"));
    m_status->setWordWrap(true);
    column->addWidget(m_status);

    auto* open = new QPushButton(card);
    open->setObjectName(QStringLiteral("sidebar-ai-open-settings"));
    open->setFixedHeight(40);
    open->setCursor(Qt::PointingHandCursor);
    open->setStyleSheet(QStringLiteral("QPushButton{background:white;color:%1;border:none;"
                                       "border-radius:10px;font-weight:600;}")
                            .arg(AppTheme::accent().name()));
    auto* openRow = new QHBoxLayout(open);
    openRow->setContentsMargins(10, 0, 10, 0);
    auto* openLabel = text(QStringLiteral("AI 어시스트 설정 열기"), 13, QFont::DemiBold,
                           AppTheme::accent(), open);
    openLabel->setAlignment(Qt::AlignCenter);
    openLabel->setOverflow(TranslatedText::Overflow::ellipsis);
    openLabel->setMaxLines(1);
    openLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    openRow->addWidget(openLabel);
    column->addWidget(open);
    connect(open, &QPushButton::clicked, this, &MailSidebarUsageCard::openAssistantRequested);
    setAssistantSettings(std::nullopt);
    return card;
}

// Shows one card, hides the other and passes the form on to the bar, which changes its height and
// drops its label when compact.
void MailSidebarUsageCard::setCompact(bool compact) {
    m_compact = compact;
    m_compactCard->setVisible(compact);
    m_fullCard->setVisible(!compact);
    m_bar->setCompact(compact);
}

// Text and percent are independent: when the server gave a percent but the used bytes are unknown,
// the text still says "집계 중" while the bar is filled.
void MailSidebarUsageCard::setUsage(const MailUsage& usage) {
    m_usageText->setKoreanText(usage.text);
    m_bar->setPercent(usage.percent);
}

// An address is put in front of the sending sentence. Missing settings, a switched-off assistant
// and a blank address all end in the general sentence.
void MailSidebarUsageCard::setAssistantSettings(const std::optional<Json>& settings) {
    const std::optional<QString> relay = relayAddress(settings);
    m_status->setKoreanText(relay ? *relay + QStringLiteral("로 요약 전송 중")
                                  : QStringLiteral("요약 메일 답장을 원본 발신자에게 전달합니다."));
}

// Gives an address only when the settings are an object, "enabled" is a JSON true and
// "notificationEmail" is neither null nor blank. The string "true" or the number 1 counts as off.
// The type checks stand before the reads because get throws on a value of another type.
std::optional<QString> MailSidebarUsageCard::relayAddress(const std::optional<Json>& settings) {
    if (!settings || !settings->is_object())
        return std::nullopt;
    const auto enabled = settings->find("enabled");
    if (enabled == settings->end() || !enabled->is_boolean() || !enabled->get<bool>())
        return std::nullopt;
    const auto email = settings->find("notificationEmail");
    if (email == settings->end() || email->is_null())
        return std::nullopt;
    // A value that is not a string is used as its JSON text, so the number 12 becomes "12". Null
    // must be ruled out first, or dump would turn it into the word null and the card would show
    // that as the address.
    const QString address = (email->is_string() ? QString::fromStdString(email->get<std::string>())
                                                : QString::fromStdString(email->dump()))
                                .trimmed();
    if (address.isEmpty())
        return std::nullopt;
    return address;
}

MailUsageBar::MailUsageBar(QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MailUsageBar::setCompact(bool compact) {
    m_compact = compact;
    // The same two heights stand in sizeHint; change them together.
    setFixedHeight(compact ? 8 : 16);
    update();
}

// The bar does not limit the value itself; MailUsage::of delivers it within 0..100.
void MailUsageBar::setPercent(std::optional<int> percent) {
    m_percent = percent;
    update();
}

// No percent and zero differ: the first reads "집계 중", the second "0%". paintEvent takes an empty
// string as no label.
QString MailUsageBar::label() const {
    if (m_compact)
        return {};
    return m_percent ? QString::number(*m_percent) + QStringLiteral("%")
                     : translate(this, QStringLiteral("집계 중"));
}

// From 50 up the green has reached the middle, where the label stands, so the text turns white.
// Below that, or without a percent, the label has the pale track behind its centre and keeps the
// secondary colour.
QColor MailUsageBar::labelColor() const {
    return m_percent && *m_percent >= 50 ? Qt::white : KitStyle::secondaryText();
}

QSize MailUsageBar::sizeHint() const {
    return {200, m_compact ? 8 : 16};
}

void MailUsageBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = rect();
    // Half the height rounds the ends fully: 8 for the full bar, 4 for the compact one.
    const qreal radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE6, 0xEC, 0xF5));
    painter.drawRoundedRect(track, radius, radius);
    if (m_percent && *m_percent > 0) {
        // At 25 percent a track 200 wide gets a fill 50 wide.
        const QRectF fill(0, 0, track.width() * *m_percent / 100.0, track.height());
        painter.save();
        QPainterPath pill;
        pill.addRoundedRect(track, radius, radius);
        // A small fill is narrower than the track's round end: 3 percent of 200 is 6 wide on a bar
        // 16 high. Without the clip its corners would stick out of the pill.
        painter.setClipPath(pill);
        painter.setBrush(kUsageGreen);
        // visualRect mirrors the fill in a right-to-left layout, so it starts from the right
        // there.
        painter.drawRoundedRect(QStyle::visualRect(layoutDirection(), rect(), fill.toRect()),
                                radius, radius);
        // Drops the clip again before the label is drawn.
        painter.restore();
    }
    const QString shown = label();
    if (!shown.isEmpty()) {
        painter.setFont(KitStyle::font(10, QFont::Bold));
        painter.setPen(labelColor());
        painter.drawText(track, Qt::AlignCenter, shown);
    }
}

} // namespace brindle
