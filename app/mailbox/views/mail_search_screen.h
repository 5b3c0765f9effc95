#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "mailbox/model/mail_list_item.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace brindle {

class AppController;
class MailboxState;
class MailSearchResultRow;

// Opens the narrow layout's search page above the current screen; finishes when it
// closes.
QCoro::Task<> openMailSearch(QWidget* context);

// The search page: its own query field drives the mailbox's search, and the body shows
// the mailbox's visible messages for it. Closing it empties the search.
class MailSearchScreen : public QWidget {
    Q_OBJECT

public:
    MailSearchScreen(AppController& controller, QWidget* parent = nullptr);

    QLineEdit* queryField() const { return m_query; }
    // The tap on a result row: opens it, then empties the search and closes the page.
    QCoro::Task<> openResult(MailListItem message);
    // The leading action: empties the search and closes the page.
    void closeSearch();

Q_SIGNALS:
    void closeRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void buildActions();
    void buildResults();
    void retranslate();

    QPointer<AppController> m_controller;
    MailboxState& m_mailbox;
    QToolButton* m_close;
    QLineEdit* m_query;
    QToolButton* m_clear;
    QLabel* m_centred;
    QScrollArea* m_scroll;
    QVBoxLayout* m_rowsLayout;
    QList<MailSearchResultRow*> m_rows;
    bool m_syncQueued = false;
    bool m_closing = false;
};

} // namespace brindle
