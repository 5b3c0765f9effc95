#pragma once

#include <QWidget>

#include "base/app_enums.h"

namespace brindle {

// The mailbox sidebar: compose, the folders with their counts, the custom folders,
// spam and trash, and the usage card; full, as a rail, or inside the narrow drawer.
class MailSidebar : public QWidget {
    Q_OBJECT

public:
    explicit MailSidebar(QWidget* parent = nullptr);

    void setRailMode(bool rail);
    void setInsideDrawer(bool insideDrawer, bool drawerHeader);
    void setFileDrawerShown(bool shown);

Q_SIGNALS:
    void showMailboxRequested();
    void settingsSectionRequested(brindle::SettingsSection section);
    void autoSendRequested();
    void fileDrawerRequested();
};

} // namespace brindle
