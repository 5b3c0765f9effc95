#pragma once

#include <functional>

#include <QWidget>

#include "mailbox/model/mail_list_item.h"

class QLabel;
class QToolButton;
class QHBoxLayout;

namespace brindle {

class GlyphView;
class TranslatedText;

// A label and its value in one row; pressable, with a chevron, only with an action.
class MessageRecipientsRow : public QWidget {
    Q_OBJECT

public:
    explicit MessageRecipientsRow(QWidget* parent = nullptr);

    void setRow(const QString& label, const QString& value, std::function<void()> onTap);
    QString value() const;
    bool showsChevron() const;

protected:
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showValue();
    void fitValue();

    TranslatedText* m_label;
    QLabel* m_value;
    // As built, in Korean: " 외 2명" follows the language; the addresses stay as written.
    QString m_koreanValue;
    GlyphView* m_chevron;
    std::function<void()> m_onTap;
};

// The head of an open message: star and subject, sender, recipients and date, all of
// it selectable.
class MessageHeaderView : public QWidget {
    Q_OBJECT

public:
    explicit MessageHeaderView(QWidget* parent = nullptr);

    void setMessage(const MailListItem& message);
    void setCompact(bool compact);

    // The sender line as one text: the shown name, "  <", the address and ">".
    QString senderText() const;
    MessageRecipientsRow* recipientsRow() const { return m_recipients; }

private:
    QHBoxLayout* m_top;
    QToolButton* m_star;
    QLabel* m_subject;
    QLabel* m_senderName;
    QLabel* m_senderAddress;
    MessageRecipientsRow* m_recipients;
    QLabel* m_date;
    MailListItem m_message;
};

} // namespace brindle
