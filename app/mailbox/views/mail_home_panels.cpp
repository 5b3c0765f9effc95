#include "mailbox/views/mail_home_panels.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "i18n/translated_text.h"
#include "mailbox/views/account_menu.h"
#include "ui/icon.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

TranslatedText* heading(const QString& korean, QWidget* parent) {
    auto* text = new TranslatedText(korean, parent);
    text->setFont(KitStyle::font(18, QFont::Bold));
    return text;
}

QLabel* plainLine(QWidget* parent, const char* key, qreal size, QFont::Weight weight) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(key));
    label->setTextFormat(Qt::PlainText);
    label->setFont(KitStyle::font(size, weight));
    label->setWordWrap(true);
    return label;
}

QString composeModeTitle(ComposeMode mode) {
    switch (mode) {
    case ComposeMode::reply:
        return QStringLiteral("답장 작성");
    case ComposeMode::replyAll:
        return QStringLiteral("전체 답장 작성");
    case ComposeMode::forward:
        return QStringLiteral("전달 메일 작성");
    case ComposeMode::newMessage:
        break;
    }
    return QStringLiteral("메일 작성");
}

void paintWhite(QWidget* widget) {
    QPainter painter(widget);
    painter.fillRect(widget->rect(), Qt::white);
}

} // namespace

ComposePanelPlaceholder::ComposePanelPlaceholder(const ComposeRequest& request,
                                                 std::function<void()> close, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("compose-placeholder"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(10);
    // A draft is edited as a message of its own.
    auto* title =
        heading(composeModeTitle(request.draft ? ComposeMode::newMessage : request.mode), this);
    title->setObjectName(QStringLiteral("compose-placeholder-title"));
    layout->addWidget(title);
    const std::optional<MailListItem>& about = request.draft ? request.draft : request.source;
    auto* subject = plainLine(this, "compose-placeholder-subject", 13, QFont::Normal);
    subject->setText(about ? about->subject : QString());
    subject->setVisible(about.has_value());
    layout->addWidget(subject);
    layout->addStretch();
    auto* closeButton = new QPushButton(this);
    closeButton->setObjectName(QStringLiteral("compose-placeholder-close"));
    auto* closeText = new TranslatedText(QStringLiteral("닫기"), closeButton);
    closeText->setAlignment(Qt::AlignCenter);
    closeText->setAttribute(Qt::WA_TransparentForMouseEvents);
    (new QVBoxLayout(closeButton))->addWidget(closeText);
    closeButton->setMinimumSize(88, 36);
    connect(closeButton, &QPushButton::clicked, this, [close = std::move(close)] {
        if (close)
            close();
    });
    layout->addWidget(closeButton, 0, Qt::AlignRight);
}

void ComposePanelPlaceholder::paintEvent(QPaintEvent*) {
    paintWhite(this);
}

SettingsPanelPlaceholder::SettingsPanelPlaceholder(SettingsSection section, QWidget* parent)
    : QWidget(parent)
    , m_title(heading(settingsSectionTitle(section), this))
    , m_section(section) {
    setObjectName(QStringLiteral("settings-placeholder"));
    m_title->setObjectName(QStringLiteral("settings-placeholder-title"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->addWidget(m_title);
    layout->addStretch();
}

void SettingsPanelPlaceholder::setSection(SettingsSection section) {
    m_section = section;
    m_title->setKoreanText(settingsSectionTitle(section));
}

void SettingsPanelPlaceholder::paintEvent(QPaintEvent*) {
    paintWhite(this);
}

} // namespace brindle
