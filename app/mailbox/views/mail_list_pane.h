#pragma once

#include <QWidget>

namespace brindle {

// The current folder's list: its header, the bulk actions, sort and page size, the
// rows of the loaded page and the pager.
class MailListPane : public QWidget {
    Q_OBJECT

public:
    explicit MailListPane(QWidget* parent = nullptr);

    // On in the narrow layout.
    void setCompact(bool compact);
};

} // namespace brindle
