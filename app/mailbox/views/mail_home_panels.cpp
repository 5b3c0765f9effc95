/*
 * Implements a plain page that shows a section's title at the top of a white area. The title is
 * derived from the section at construction and again on each change, so one widget can switch
 * sections without being rebuilt.
 */
#include "mailbox/views/mail_home_panels.h"

#include <QPainter>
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

void paintWhite(QWidget* widget) {
    QPainter painter(widget);
    painter.fillRect(widget->rect(), Qt::white);
}

} // namespace

// The title is built from the parameter, not from m_section: m_title is declared first and so is
// initialized while m_section is still unset.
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
