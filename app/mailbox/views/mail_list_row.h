#pragma once

#include <QDateTime>
#include <QWidget>

#include "mailbox/model/mail_list_item.h"

class QAbstractButton;
class QVariantAnimation;

namespace brindle {

class MailCheckbox;

// One message of the list: check box, importance toggle, read state, sender, subject
// with preview, and date, all painted as plain text. The list reuses rows: a row takes
// a new item in place.
class MailListRow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 39;
    static constexpr int kCompactHeight = 50;
    static constexpr int kBackgroundMs = 200;

    explicit MailListRow(QWidget* parent = nullptr);

    // `now` dates the row.
    void setItem(const MailListItem& item, bool checked, bool compact, const QDateTime& now);
    const MailListItem& item() const { return m_item; }
    bool isCompact() const { return m_compact; }
    MailCheckbox* checkbox() const { return m_checkbox; }
    QAbstractButton* importanceToggle() const { return m_importance; }
    QString senderText() const { return m_sender; }
    QString dateText() const { return m_date; }

Q_SIGNALS:
    void openRequested(const MailListItem& item);
    void checkRequested(const QString& id);
    void importanceRequested(const MailListItem& item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();
    void paintSubjectLine(QPainter& painter, const QRect& box) const;

    MailListItem m_item;
    QString m_sender;
    QString m_date;
    bool m_compact = false;
    MailCheckbox* m_checkbox;
    QAbstractButton* m_importance;
    QVariantAnimation* m_background;
};

} // namespace brindle
