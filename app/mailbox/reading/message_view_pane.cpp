/*
 * Shows the mailbox's open message and keeps in step with it. Data runs one way: MailboxState
 * signals a change, follow reads the open message and folder again and passes them to the bar,
 * toolbar and header, and showBody picks between spinner, HTML and plain text. The back button
 * goes the other way, asking MailboxState to close the message, and the pane reacts to the next
 * signal. follow may run many times for one message, so m_openKey, m_bodyId and
 * m_attachmentsLoaded record what is already shown and decide what must be cleared or rebuilt.
 */
#include "mailbox/reading/message_view_pane.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/app_controller.h"
#include "i18n/translate.h"
#include "mailbox/reading/message_attachments_section.h"
#include "mailbox/reading/message_header_view.h"
#include "mailbox/state/mailbox_state.h"
#include "message_view/web/message_html_body.h"
#include "ui/app_theme.h"
#include "ui/circular_progress_indicator.h"
#include "ui/icon.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

QLabel* barText(QWidget* parent, const char* key, QFont::Weight weight, const QColor& color) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(key));
    label->setTextFormat(Qt::PlainText);
    label->setFont(KitStyle::font(16, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

// One message among all folders: the id is a UID, which repeats across mailboxes.
QString openKeyOf(const MailListItem& message, const std::optional<MailFolder>& folder) {
    // Folder key "a" and id "42" give "a\n42", which differs from "b\n42"; without a folder the
    // key starts with the line break.
    return (folder ? folder->key : QString()) + QLatin1Char('\n') + message.id;
}

} // namespace

// The toolbar takes its menus from m_hooks, since hooks has been moved from by then; this relies
// on m_hooks being declared before m_toolbar. The pointers set to null here are filled in the
// body, before attachController can call follow.
MessageViewPane::MessageViewPane(MessageViewPaneHooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_hooks(std::move(hooks))
    , m_bar(new QWidget(this))
    , m_back(new QToolButton(m_bar))
    , m_title(barText(m_bar, "message-detail-folder", QFont::DemiBold, KitStyle::text()))
    , m_total(barText(m_bar, "message-detail-total", QFont::DemiBold, AppTheme::accent()))
    , m_ofTotal(barText(m_bar, "message-detail-of-total", QFont::Normal, KitStyle::mutedText()))
    , m_unread(barText(m_bar, "message-detail-unread", QFont::Normal, KitStyle::mutedText()))
    , m_toolbar(new MessageActionToolbar(m_hooks.menus, this))
    , m_scroll(new QScrollArea(this))
    , m_column(nullptr)
    , m_header(nullptr)
    , m_bodyBlock(nullptr)
    , m_html(nullptr)
    , m_text(nullptr)
    , m_attachments(nullptr)
    , m_loading(nullptr) {
    setObjectName(QStringLiteral("message-view-pane"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#message-view-pane { background: white; }"));

    m_bar->setObjectName(QStringLiteral("message-detail-bar"));
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(QStringLiteral(
        "#message-detail-bar { background: white; border-bottom: 1px solid #E5EBF3; }"));
    m_back->setObjectName(QStringLiteral("message-detail-back"));
    m_back->setIcon(iconFor(Glyph::back));
    m_back->setIconSize(QSize(22, 22));
    m_back->setAutoRaise(true);
    m_back->setFixedSize(38, 38);
    m_back->setCursor(Qt::PointingHandCursor);
    // The pane does not hide itself: it asks the mailbox to close the message. m_controller is a
    // QPointer, so it reads as null once the controller is gone.
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (m_controller)
            m_controller->state<MailboxState>().closeMessage();
    });
    auto* bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(12, 0, 24, 1);
    bar->setSpacing(0);
    bar->addWidget(m_back);
    bar->addSpacing(6);
    bar->addWidget(m_title);
    bar->addSpacing(7);
    bar->addWidget(m_total);
    bar->addSpacing(4);
    bar->addWidget(m_ofTotal);
    bar->addSpacing(14);
    bar->addWidget(m_unread);
    bar->addStretch(1);

    connect(m_toolbar, &MessageActionToolbar::composeRequested, this,
            &MessageViewPane::composeRequested);

    m_scroll->setObjectName(QStringLiteral("message-detail-scroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The column takes the width of the viewport, so text wraps to it; there is no horizontal
    // scroll bar to reach anything wider.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("message-detail-column"));
    column->setStyleSheet(QStringLiteral("#message-detail-column { background: white; }"));
    m_column = new QVBoxLayout(column);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_header = new MessageHeaderView(column);
    m_column->addWidget(m_header);

    m_bodyBlock = new QWidget(column);
    m_bodyBlock->setObjectName(QStringLiteral("message-detail-body"));
    auto* block = new QVBoxLayout(m_bodyBlock);
    block->setSpacing(28);
    m_html = new MessageHtmlBody(m_bodyBlock);
    m_text = new QLabel(m_bodyBlock);
    m_text->setObjectName(QStringLiteral("message-detail-text"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setFont(KitStyle::font(15));
    m_text->setStyleSheet(QStringLiteral("color: #1F2937;"));
    block->addWidget(m_html);
    block->addWidget(m_text);
    m_attachments = new MessageAttachmentsSection(m_bodyBlock);
    block->addWidget(m_attachments);
    m_column->addWidget(m_bodyBlock);

    m_loading = new QWidget(column);
    m_loading->setObjectName(QStringLiteral("message-detail-loading"));
    m_loading->setFixedHeight(320);
    auto* loading = new QVBoxLayout(m_loading);
    loading->addWidget(new CircularProgressIndicator(m_loading), 0, Qt::AlignCenter);
    m_column->addWidget(m_loading);
    m_column->addStretch(1);
    m_scroll->setWidget(column);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_scroll, 1);
    setCompact(false);
    attachController();
}

// The side margin matches the one MessageHeaderView uses for the same flag, 20 or 32, so header
// and body share one left edge.
void MessageViewPane::setCompact(bool compact) {
    m_compact = compact;
    m_bar->setFixedHeight(compact ? 47 : 55);
    m_toolbar->setCompact(compact);
    m_header->setCompact(compact);
    const int side = compact ? 20 : 32;
    m_bodyBlock->layout()->setContentsMargins(side, 28, side, 40);
}

void MessageViewPane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The unread count is a plain string translated when it is set, so a new language needs it
    // built again.
    if (event->type() == QEvent::LocaleChange)
        follow();
}

void MessageViewPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The constructor may have run before a controller could be found from this widget, so the
    // search is repeated here; the follow after it refreshes the pane when the controller was
    // already known.
    attachController();
    follow();
}

// Does nothing without a controller or with the one already followed, so repeated calls do not
// connect the signal twice.
void MessageViewPane::attachController() {
    AppController* controller = AppController::of(this);
    if (!controller || controller == m_controller)
        return;
    // Without this, a change of controller would leave the old mailbox still calling follow.
    if (m_controller)
        disconnect(&m_controller->state<MailboxState>(), nullptr, this, nullptr);
    m_controller = controller;
    connect(&controller->state<MailboxState>(), &MailboxState::changed, this,
            &MessageViewPane::follow);
    follow();
}

void MessageViewPane::follow() {
    if (!m_controller)
        return;
    const MailboxState& mailbox = m_controller->state<MailboxState>();
    if (!mailbox.openMessage) {
        // Nothing of a closed message may come back when its body arrives late.
        m_openKey.clear();
        m_bodyId.clear();
        m_bodyState.clear();
        m_html->setContent({}, {});
        return;
    }
    const MailListItem& message = *mailbox.openMessage;
    m_title->setText(m_hooks.folderTitle ? m_hooks.folderTitle(this, mailbox.currentFolder)
                                         : QString());
    const QString total = QString::number(mailbox.currentFolderTotalCount());
    m_total->setText(total);
    m_ofTotal->setText(QStringLiteral("/ ") + total);
    const int unread = mailbox.currentFolderUnreadCount();
    m_unread->setVisible(unread > 0);
    m_unread->setText(translate(this, QStringLiteral("안읽음 ") + QString::number(unread)));

    const bool inSpam =
        mailbox.currentFolder && mailbox.currentFolder->kind == MailFolderKind::spam;
    m_toolbar->setMessage(message, inSpam);
    m_header->setMessage(message);

    const QString key = openKeyOf(message, mailbox.currentFolder);
    if (key != m_openKey) {
        // Another message: the last one's body goes at once.
        m_openKey = key;
        // With the id cleared, showBody sees a different message and builds its tiles anew, even
        // when the same UID was open in another folder just before.
        m_bodyId.clear();
        m_html->setContent({}, {});
        // Back to the top for another message; a change to the same one, such as its star, keeps
        // the key and so the reader's place.
        m_scroll->ensureVisible(0, 0);
    }
    // The mailbox's loading flag alone is not enough: a message whose body is already there is
    // shown at once.
    showBody(message, mailbox.messageBodyLoading && !message.bodyLoaded);
}

void MessageViewPane::showBody(const MailListItem& message, bool loading) {
    m_loading->setVisible(loading);
    m_bodyBlock->setVisible(!loading);
    if (loading) {
        m_bodyState = QStringLiteral("loading");
        // Leaves m_bodyId alone, so a newly opened message has an empty shownBodyId until its body
        // is shown.
        return;
    }
    // Plain text first, then the preview. This is the whole body when there is no HTML, and goes
    // along with the HTML otherwise.
    QString fallback = message.plainText.value_or(QString());
    if (fallback.isEmpty())
        fallback = message.preview;
    if (message.html && !message.html->isEmpty()) {
        m_html->setContent(*message.html, fallback);
        m_text->hide();
        m_html->show();
        m_bodyState = QStringLiteral("html");
    } else {
        m_text->setText(fallback);
        m_html->hide();
        m_text->show();
        m_bodyState = QStringLiteral("text");
    }
    m_attachments->setVisible(!message.attachments.isEmpty());
    // Tiles are made again only for another message or its loaded body.
    if (m_bodyId != message.id || m_attachmentsLoaded != message.bodyLoaded) {
        m_attachments->setAttachments(message.attachments);
        m_attachmentsLoaded = message.bodyLoaded;
    }
    // Set last, because the check above compares the previous id.
    m_bodyId = message.id;
}

} // namespace brindle
