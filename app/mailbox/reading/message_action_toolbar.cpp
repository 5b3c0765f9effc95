/*
 * Builds the row of actions for the open message: six fixed buttons, then the move and more
 * buttons, which factories make anew as the message changes. Until setMessage() has been called
 * the compose, read and spam actions do nothing, and replaceMenus() relies on the message stored
 * there. Delete, read and spam look the mailbox up at the click instead of keeping it, and start
 * its work detached, as a click handler cannot wait for it.
 */
#include "mailbox/reading/message_action_toolbar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>

#include "base/detached_task.h"
#include "core/app_controller.h"
#include "i18n/translate.h"
#include "mailbox/reading/raw_source_dialog.h"
#include "mailbox/state/mailbox_state.h"
#include "ui/kit_style.h"

namespace brindle {

MessageToolbarButton::MessageToolbarButton(const QString& label, std::function<void()> action,
                                           QWidget* parent)
    : QPushButton(parent) {
    setFont(KitStyle::font(13, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumHeight(36);
    setStyleSheet(QStringLiteral(
        "QPushButton { border: none; border-radius: 8px; padding: 0 10px; color: #465977;"
        " background: transparent; } QPushButton:hover { background: #F5F8FD; }"
        " QPushButton:pressed { background: #EDF4FF; }"));
    // The action must be callable: an empty function would throw at the click.
    connect(this, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    // Comes last, as the width is measured with the font and padding set above.
    setLabel(label);
}

// Keeps the Korean text, not its translation, so that a later change of language can start from it
// again.
void MessageToolbarButton::setLabel(const QString& label) {
    m_label = label;
    retranslate();
}

void MessageToolbarButton::retranslate() {
    setText(translate(this, m_label));
    // The row's scroll area sizes its strip from the buttons' widths.
    setFixedWidth(sizeHint().width());
}

void MessageToolbarButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        retranslate();
}

namespace {

MailboxState* mailboxOf(const QWidget* view) {
    AppController* controller = AppController::of(view);
    return controller ? &controller->state<MailboxState>() : nullptr;
}

} // namespace

MessageActionToolbar::MessageActionToolbar(MessageMenuButtons menus, QWidget* parent)
    : QWidget(parent)
    , m_menus(std::move(menus))
    , m_row(nullptr)
    , m_spam(nullptr)
    , m_read(nullptr) {
    setObjectName(QStringLiteral("message-detail-action-toolbar"));
    setFixedHeight(57);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#message-detail-action-toolbar { background: white; border-bottom: 1px solid #E5EBF3; }"));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Resizable, so the strip fills a wide view and the closing stretch keeps the buttons at the
    // left; in a narrower view it scrolls.
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("message-action-strip"));
    strip->setStyleSheet(QStringLiteral("#message-action-strip { background: transparent; }"));
    m_row = new QHBoxLayout(strip);
    m_row->setContentsMargins(24, 0, 24, 0);
    m_row->setSpacing(2);
    scroll->setWidget(strip);
    auto* outer = new QHBoxLayout(this);
    // The one pixel at the bottom leaves the border line uncovered by the scroll area.
    outer->setContentsMargins(0, 0, 0, 1);
    outer->addWidget(scroll);

    const auto add = [this, strip](const char* label, const char* key, auto action) {
        auto* button = new MessageToolbarButton(QString::fromUtf8(label), action, strip);
        button->setObjectName(QString::fromLatin1(key));
        m_row->addWidget(button);
        return button;
    };
    add("답장", "message-reply", [this] { compose(ComposeMode::reply); });
    add("전체답장", "message-reply-all", [this] { compose(ComposeMode::replyAll); });
    add("전달", "message-forward", [this] { compose(ComposeMode::forward); });
    add("삭제", "message-delete", [this] {
        if (MailboxState* mailbox = mailboxOf(this))
            startDetached(mailbox->moveOpenMessageToTrash(), QStringLiteral("Message delete"));
    });
    m_spam = add("스팸신고", "message-spam", [this] { reportOrReleaseSpam(); });
    m_read = add("읽음", "message-read", [this] {
        MailboxState* mailbox = mailboxOf(this);
        if (mailbox && m_message)
            startDetached(mailbox->toggleRead(*m_message), QStringLiteral("Message read mark"));
    });
    m_row->addStretch(1);
}

// The labels name what a click will do, not the present state: a seen message offers 안읽음, and one
// in the spam folder 스팸 해제.
void MessageActionToolbar::setMessage(const MailListItem& message, bool inSpamFolder) {
    m_message = message;
    m_inSpamFolder = inSpamFolder;
    m_spam->setLabel(inSpamFolder ? QStringLiteral("스팸 해제") : QStringLiteral("스팸신고"));
    m_read->setLabel(message.seen ? QStringLiteral("안읽음") : QStringLiteral("읽음"));
    replaceMenus();
}

void MessageActionToolbar::setCompact(bool compact) {
    const int side = compact ? 4 : 24;
    m_row->setContentsMargins(side, 0, side, 0);
}

void MessageActionToolbar::replaceMenus() {
    const bool hasRawSource = m_message->rawSource && !m_message->rawSource->isEmpty();
    // The buttons are kept while both the id and the presence of a raw source stay the same, so a
    // changed read mark does not rebuild them. A raw source that arrives later for the same id
    // does, as its entry has to become enabled.
    if (m_move && m_menusId == m_message->id && m_menusHaveRawSource == hasRawSource)
        return;
    m_menusId = m_message->id;
    m_menusHaveRawSource = hasRawSource;
    QWidget* strip = m_spam->parentWidget();
    // With the six fixed buttons at 0 to 5 this is 6, just before the stretch: move goes to 6 and
    // more to 7, or more to 6 when there is no move button.
    const int at = m_row->indexOf(m_read) + 1;
    // The old ones may be running the handler that brought us here.
    for (QWidget* old : {m_move, m_more}) {
        if (old) {
            old->hide();
            m_row->removeWidget(old);
            old->deleteLater();
        }
    }
    m_move = m_menus.move ? m_menus.move(strip, *m_message) : nullptr;
    std::function<void()> rawSource;
    if (hasRawSource) {
        // Holds its own copy, so the dialog shows the message the menu was made for.
        rawSource = [this, item = *m_message] {
            startDetached(showRawSourceDialog(this, item), QStringLiteral("Raw source"));
        };
    }
    m_more = m_menus.more ? m_menus.more(strip, std::move(rawSource)) : nullptr;
    if (m_move)
        m_row->insertWidget(at, m_move);
    if (m_more)
        m_row->insertWidget(at + (m_move ? 1 : 0), m_more);
}

void MessageActionToolbar::compose(ComposeMode mode) {
    if (m_message)
        Q_EMIT composeRequested(ComposeRequest{*m_message, std::nullopt, mode});
}

void MessageActionToolbar::reportOrReleaseSpam() {
    MailboxState* mailbox = mailboxOf(this);
    if (!mailbox || !m_message)
        return;
    // Cleared first, because a toggle would deselect the message if it were already selected.
    mailbox->clearSelection();
    mailbox->toggleSelection(m_message->id);
    // The direction comes from the mailbox's folder at the time of the click; with no current
    // folder it counts as a report.
    const bool inSpam =
        mailbox->currentFolder && mailbox->currentFolder->kind == MailFolderKind::spam;
    if (inSpam)
        startDetached(mailbox->moveSelectionToInbox(), QStringLiteral("Spam release"));
    else
        startDetached(mailbox->moveSelectionToSpam(), QStringLiteral("Spam report"));
}

} // namespace brindle
