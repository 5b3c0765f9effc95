#pragma once

#include <QList>
#include <QScrollArea>
#include <QSet>

#include "mailbox/model/mail_list_item.h"

namespace brindle {

class MailListRow;

// The scrolling column of rows. Rows are kept and given new items in place, so a
// notification repaints what changed and builds no widgets after the first page.
class MailListRows : public QScrollArea {
    Q_OBJECT

public:
    explicit MailListRows(QWidget* parent = nullptr);

    void setItems(const QList<MailListItem>& items, const QSet<QString>& selected, bool compact);
    // The rows in use, in list order.
    QList<MailListRow*> rows() const { return m_rows.mid(0, m_shown); }

Q_SIGNALS:
    void openRequested(const MailListItem& item);
    void checkRequested(const QString& id);
    void importanceRequested(const MailListItem& item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QWidget* m_column;
    QList<MailListRow*> m_rows;
    qsizetype m_shown = 0;
    int m_rowHeight = 0;
};

} // namespace brindle
