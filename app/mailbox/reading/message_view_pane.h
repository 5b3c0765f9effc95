#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "mailbox/model/compose_request.h"
#include "mailbox/model/mail_folder.h"
#include "mailbox/reading/message_action_toolbar.h"

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace brindle {

class AppController;
class MessageAttachmentsSection;
class MessageHeaderView;
class MessageHtmlBody;
class TranslatedText;

// What the pane takes from the mail home, which owns the folder names and the cards.
struct MessageViewPaneHooks {
    MessageMenuButtons menus;
    std::function<QString(const QWidget* context, const std::optional<MailFolder>& folder)>
        folderTitle;
};

// The open message in place of the list: a header bar with the way back and the
// folder's counts, the toolbar, then the header, the body and the attachments in one
// scrolling column. It keeps no state: it follows the mailbox's open message.
class MessageViewPane : public QWidget {
    Q_OBJECT

public:
    explicit MessageViewPane(MessageViewPaneHooks hooks, QWidget* parent = nullptr);

    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }

    MessageActionToolbar* toolbar() const { return m_toolbar; }
    MessageHeaderView* header() const { return m_header; }
    MessageHtmlBody* htmlBody() const { return m_html; }
    // The body as shown: "html", "text" or "loading"; empty without a message.
    QString bodyState() const { return m_bodyState; }
    // The message whose body the pane shows, once it is shown.
    QString shownBodyId() const { return m_bodyId; }

Q_SIGNALS:
    void composeRequested(const ComposeRequest& request);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void attachController();
    void follow();
    void showBody(const MailListItem& message, bool loading);

    MessageViewPaneHooks m_hooks;
    QPointer<AppController> m_controller;
    bool m_compact = false;
    QWidget* m_bar;
    QToolButton* m_back;
    QLabel* m_title;
    QLabel* m_total;
    QLabel* m_ofTotal;
    QLabel* m_unread;
    MessageActionToolbar* m_toolbar;
    QScrollArea* m_scroll;
    QVBoxLayout* m_column;
    MessageHeaderView* m_header;
    QWidget* m_bodyBlock;
    MessageHtmlBody* m_html;
    QLabel* m_text;
    MessageAttachmentsSection* m_attachments;
    QWidget* m_loading;
    QString m_bodyState;
    QString m_bodyId;
    QString m_openKey;
    bool m_attachmentsLoaded = false;
};

} // namespace brindle
