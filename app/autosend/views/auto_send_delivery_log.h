#pragma once

#include <QList>
#include <QWidget>

#include "autosend/model/auto_send_log.h"
#include "base/json.h"

class QLineEdit;

namespace brindle {

class AutoSendLogTable;
class DropdownMenuField;
class PageNavigator;

// The delivery log tab: the search, the page-size select, the page of rows and the
// pager, over the form's waiting recipients and the overview's records.
class AutoSendDeliveryLog : public QWidget {
    Q_OBJECT

public:
    explicit AutoSendDeliveryLog(QWidget* parent = nullptr);

    // The rows to show; the page is rebuilt from them at once.
    void setRows(QList<Json> rows);
    void setPageSize(int size);
    int pageSize() const { return m_pageSize; }
    int page() const { return m_page; }
    void setPage(int page);
    const AutoSendLogPage& shownPage() const { return m_shown; }

    QLineEdit* searchInput() const { return m_search; }
    DropdownMenuField* pageSizeField() const { return m_pageSizeField; }
    AutoSendLogTable* table() const { return m_table; }
    PageNavigator* navigator() const { return m_navigator; }

Q_SIGNALS:
    // The user chose a page size; it is shown already.
    void pageSizeChosen(int size);

private:
    void rebuild();

    QLineEdit* m_search;
    DropdownMenuField* m_pageSizeField;
    AutoSendLogTable* m_table;
    PageNavigator* m_navigator;
    QList<Json> m_rows;
    AutoSendLogPage m_shown;
    int m_page = 1;
    int m_pageSize = 10;
};

// The decoration of the screen's select fields and one-line inputs.
struct InputDecoration;
InputDecoration autoSendInputDecoration(std::optional<QString> hint = std::nullopt);

} // namespace brindle
