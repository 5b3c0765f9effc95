#pragma once

#include <array>

#include <QList>
#include <QWidget>

#include "autosend/model/auto_send_log.h"
#include "base/json.h"

class QScrollArea;
class QVBoxLayout;

namespace brindle {

class TranslatedText;

// One box of the log table: its text as given, at most two lines, cut with an ellipsis.
class AutoSendLogCell : public QWidget {
    Q_OBJECT

public:
    AutoSendLogCell(int width, bool header, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    bool m_header;
};

// One record of the log in the table's columns, with a divider below.
class AutoSendLogRow : public QWidget {
    Q_OBJECT

public:
    explicit AutoSendLogRow(QWidget* parent = nullptr);

    void setTexts(const AutoSendLogRowTexts& texts);
    QStringList texts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<AutoSendLogCell*, 6> m_cells{};
};

// The page of the delivery log: the six fixed columns in a sideways scroll, 920 px wide,
// and the empty text under it when the page has no rows. Rows are kept and updated in
// place, so a new page or notice builds no widgets beyond those it needs.
class AutoSendLogTable : public QWidget {
    Q_OBJECT

public:
    static constexpr int kContentWidth = 920;

    explicit AutoSendLogTable(QWidget* parent = nullptr);

    void setRows(const QList<Json>& rows, const QString& emptyText);
    // The shown rows' texts, for tests.
    QList<QStringList> shownRows() const;
    QString shownEmptyText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QScrollArea* m_scroll;
    QVBoxLayout* m_rowsLayout;
    QList<AutoSendLogRow*> m_rows;
    qsizetype m_shown = 0;
    TranslatedText* m_empty;
};

} // namespace brindle
