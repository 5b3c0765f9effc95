#pragma once

#include <functional>
#include <optional>

#include <QPushButton>
#include <QWidget>

#include "mailbox/model/compose_request.h"
#include "mailbox/model/mail_list_item.h"

class QHBoxLayout;

namespace brindle {

// A text action of the message toolbar: its Korean label in the display language, grey,
// always enabled.
class MessageToolbarButton : public QPushButton {
    Q_OBJECT

public:
    MessageToolbarButton(const QString& label, std::function<void()> action,
                         QWidget* parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString& label);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QString m_label;
};

// The move and more buttons come from the mail home, which owns their cards.
struct MessageMenuButtons {
    std::function<QWidget*(QWidget* parent, const MailListItem& message)> move;
    // Without an action the raw source entry is disabled.
    std::function<QWidget*(QWidget* parent, std::function<void()> rawSourceAction)> more;
};

// The actions on the open message, in one row that scrolls sideways when narrow.
class MessageActionToolbar : public QWidget {
    Q_OBJECT

public:
    explicit MessageActionToolbar(MessageMenuButtons menus, QWidget* parent = nullptr);

    void setMessage(const MailListItem& message, bool inSpamFolder);
    void setCompact(bool compact);
    // The selection becomes this message alone, then it leaves or enters the spam folder.
    void reportOrReleaseSpam();

    MessageToolbarButton* spamButton() const { return m_spam; }
    MessageToolbarButton* readButton() const { return m_read; }

Q_SIGNALS:
    void composeRequested(const ComposeRequest& request);

private:
    void compose(ComposeMode mode);
    void replaceMenus();

    MessageMenuButtons m_menus;
    QHBoxLayout* m_row;
    MessageToolbarButton* m_spam;
    MessageToolbarButton* m_read;
    QWidget* m_move = nullptr;
    QWidget* m_more = nullptr;
    std::optional<MailListItem> m_message;
    bool m_inSpamFolder = false;
    // What the menu buttons were made for: they hold the message.
    QString m_menusId;
    bool m_menusHaveRawSource = false;
};

} // namespace brindle
