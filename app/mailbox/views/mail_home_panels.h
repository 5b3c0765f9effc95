#pragma once

#include <functional>

#include <QWidget>

#include "base/app_enums.h"
#include "mailbox/model/mail_list_item.h"
#include "mailbox/views/mail_home_scope.h"

class QLabel;

namespace brindle {

class TranslatedText;

// Stand-ins for the content panels whose screens come later: each names what it
// stands for and offers the way back that the real screen will.

// The console at a section.
class SettingsPanelPlaceholder : public QWidget {
    Q_OBJECT

public:
    explicit SettingsPanelPlaceholder(SettingsSection section, QWidget* parent = nullptr);

    SettingsSection section() const { return m_section; }
    void setSection(SettingsSection section);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TranslatedText* m_title;
    SettingsSection m_section;
};

} // namespace brindle
