/*
 * Lets the user pick a folder, or name a new one, and moves one message or the selection there.
 * The choice lives in m_target or m_pendingName: choosing a row clears the name, and adding a name
 * clears the target. submit then runs as a coroutine: for a continued move it checks the sender
 * and asks, then it creates the pending folder, moves the mail and calls the close callback.
 * rebuildRows draws the folder rows and refresh the other controls, so a change of target needs
 * both. m_submitting locks the controls while a move runs.
 */
#include "mailbox/views/move_to_folder_dialog.h"

#include <algorithm>

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "base/detached_task.h"
#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/continue_move_dialog.h"
#include "ui/app_theme.h"
#include "ui/kit_style.h"
#include "ui/overlay_route.h"

namespace brindle {

namespace {

const QString kOwnFolderOnly =
    QStringLiteral("계속 이동은 내 메일함을 선택했을 때 설정할 수 있습니다.");
const QString kOneSenderOnly =
    QStringLiteral("계속 이동은 같은 발신자의 받은 메일만 선택해 설정할 수 있습니다.");

// One target folder: its name, cut to one line, and its count.
class MoveFolderRow : public QAbstractButton {
public:
    // The row copies the texts it needs, so it does not depend on the folder list afterwards. The
    // tooltip carries the full name for when the painted one is cut.
    MoveFolderRow(const MailFolder& folder, QWidget* parent)
        : QAbstractButton(parent)
        , m_key(folder.key)
        , m_name(folder.displayName)
        , m_count(MoveToFolderDialog::countText(folder)) {
        setObjectName(QStringLiteral("move-folder-") + folder.key);
        setCursor(Qt::PointingHandCursor);
        // Repaints the row when the mouse enters or leaves, which the underMouse test in
        // paintEvent relies on.
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setToolTip(folder.displayName);
    }

    QString key() const { return m_key; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool on) {
        if (on == m_highlighted)
            return;
        m_highlighted = on;
        update();
    }
    QSize sizeHint() const override { return {200, 40}; }
    QSize minimumSizeHint() const override { return {60, 40}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards puts the one pixel outline on pixel centres, so it stays sharp and
        // inside the row.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The highlight wins over hover: a chosen row does not change under the mouse.
        if (m_highlighted) {
            painter.setPen(QPen(AppTheme::accent(), 1));
            painter.setBrush(KitStyle::selectedFill());
            painter.drawRoundedRect(box, 10, 10);
        } else if (underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(KitStyle::hoverFill());
            painter.drawRoundedRect(box, 10, 10);
        }
        const QRect inner = rect().adjusted(12, 0, -12, 0);
        const QFont countFont = KitStyle::font(13, QFont::DemiBold);
        const int countWidth =
            m_count.isEmpty() ? 0 : QFontMetrics(countFont).horizontalAdvance(m_count);
        const int gap = m_count.isEmpty() ? 0 : 6;
        const QFont nameFont = KitStyle::font(14, m_highlighted ? QFont::DemiBold : QFont::Normal);
        // The count takes its width first and the name gets the rest. In a row 200 wide the inner
        // box is 176, and a count 20 wide with its gap of 6 leaves 150 for the name. Without a
        // count the name has all 176.
        const QRect nameBox = inner.adjusted(0, 0, -(countWidth + gap), 0);
        painter.setFont(nameFont);
        painter.setPen(m_highlighted ? AppTheme::accent() : KitStyle::text());
        painter.drawText(
            nameBox, Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetrics(nameFont).elidedText(m_name, Qt::ElideRight, nameBox.width()));
        // Drawn in the full inner box from the right, into the space kept free above.
        if (!m_count.isEmpty()) {
            painter.setFont(countFont);
            painter.setPen(m_highlighted ? AppTheme::accent() : KitStyle::mutedText());
            painter.drawText(inner, Qt::AlignVCenter | Qt::AlignRight, m_count);
        }
    }

private:
    QString m_key;
    QString m_name;
    QString m_count;
    bool m_highlighted = false;
};

QString outlinedButtonStyle() {
    // %1 stands twice, for text and border; one arg call fills both.
    return QStringLiteral("QPushButton { background: #FFFFFF; color: %1; border: 1px solid %1; "
                          "border-radius: 10px; padding: 0 10px; }"
                          " QPushButton:hover { background: #EDF4FF; }"
                          " QPushButton:disabled { color: #B0BACB; border-color: #DDE6F2; }")
        .arg(AppTheme::accent().name());
}

QString filledButtonStyle() {
    return QStringLiteral("QPushButton { background: %1; color: #FFFFFF; border: none; "
                          "border-radius: 10px; padding: 0 10px; }"
                          " QPushButton:disabled { background: #7FA6F8; }")
        .arg(AppTheme::accent().name());
}

// Walks up from the widget itself through its parents to the nearest route. Null means the dialog
// is not inside one, and the caller then leaves dismissal alone.
OverlayRoute* routeOf(QWidget* widget) {
    for (QWidget* up = widget; up; up = up->parentWidget()) {
        if (auto* route = qobject_cast<OverlayRoute*>(up))
            return route;
    }
    return nullptr;
}

} // namespace

// The mailbox is kept by reference and must outlive the dialog. An empty message means that the
// mailbox's selection is moved.
MoveToFolderDialog::MoveToFolderDialog(MailboxState& mailbox, std::optional<MailListItem> message,
                                       std::function<void(bool)> close, QWidget* parent)
    : QWidget(parent)
    , m_mailbox(mailbox)
    , m_message(std::move(message))
    , m_close(std::move(close))
    , m_rows(new QVBoxLayout)
    , m_newFolder(new QLineEdit(this))
    , m_add(new QPushButton(QStringLiteral("추가"), this))
    , m_pendingLine(new QLabel(this))
    , m_errorLine(new QLabel(this))
    , m_move(new QPushButton(QStringLiteral("이동"), this))
    , m_continue(new QPushButton(QStringLiteral("계속 이동"), this)) {
    setObjectName(QStringLiteral("mail-move-dialog"));
    // Set before the first rebuildRows, which highlights the matching row.
    m_target = chooseInitialTarget(mailbox.folders, mailbox.currentFolder);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_rows->setSpacing(2);
    column->addLayout(m_rows);
    column->addSpacing(6);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("mail-move-new-folder-box"));
    box->setStyleSheet(
        QStringLiteral("#mail-move-new-folder-box { background: #F5F8FD; border-radius: 14px; }"));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 12, 12, 12);
    boxColumn->setSpacing(8);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(6);
    m_newFolder->setObjectName(QStringLiteral("mail-move-new-folder"));
    m_newFolder->setPlaceholderText(QStringLiteral("새 메일함"));
    m_newFolder->setFixedHeight(40);
    m_newFolder->setFont(KitStyle::font(14));
    m_newFolder->setStyleSheet(
        QStringLiteral("QLineEdit { background: #FFFFFF; border: 1px solid #DDE6F2; "
                       "border-radius: 10px; padding: 0 10px; }"
                       " QLineEdit:focus { border-color: %1; }")
            .arg(AppTheme::accent().name()));
    m_add->setObjectName(QStringLiteral("mail-move-add"));
    m_add->setFixedHeight(40);
    m_add->setFont(KitStyle::font(14, QFont::DemiBold));
    m_add->setStyleSheet(outlinedButtonStyle());
    m_add->setCursor(Qt::PointingHandCursor);
    fieldRow->addWidget(m_newFolder, 1);
    fieldRow->addWidget(m_add);
    boxColumn->addLayout(fieldRow);
    m_pendingLine->setObjectName(QStringLiteral("mail-move-pending"));
    // Plain text, since the line repeats the name the user typed and must not read it as markup.
    m_pendingLine->setTextFormat(Qt::PlainText);
    m_pendingLine->setWordWrap(true);
    m_pendingLine->setFont(KitStyle::font(13));
    m_pendingLine->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::accent().name()));
    boxColumn->addWidget(m_pendingLine);
    column->addWidget(box);

    m_errorLine->setObjectName(QStringLiteral("mail-move-error"));
    m_errorLine->setTextFormat(Qt::PlainText);
    m_errorLine->setWordWrap(true);
    m_errorLine->setFont(KitStyle::font(13));
    m_errorLine->setStyleSheet(
        QStringLiteral("color: %1; padding-top: 8px;").arg(AppTheme::error().name()));
    column->addWidget(m_errorLine);
    column->addSpacing(12);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    m_move->setObjectName(QStringLiteral("mail-move-submit"));
    m_move->setStyleSheet(filledButtonStyle());
    m_continue->setObjectName(QStringLiteral("mail-move-continue"));
    m_continue->setStyleSheet(outlinedButtonStyle());
    for (QPushButton* button : {m_move, m_continue}) {
        button->setFixedHeight(40);
        button->setFont(KitStyle::font(14, QFont::DemiBold));
        button->setCursor(Qt::PointingHandCursor);
        // Ignored width with equal stretch gives both buttons half the row, so the longer "이동
        // 중..." does not shift them.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        actions->addWidget(button, 1);
    }
    column->addLayout(actions);

    connect(m_add, &QPushButton::clicked, this, &MoveToFolderDialog::addPendingFolder);
    connect(m_newFolder, &QLineEdit::returnPressed, this, &MoveToFolderDialog::addPendingFolder);
    // Editing the field withdraws the name already added. The target was cleared when that name
    // was added, so neither is set now, and submit returns at once until a row is chosen or a name
    // is added. No row is highlighted at this point, so refresh is enough.
    connect(m_newFolder, &QLineEdit::textEdited, this, [this] {
        if (!m_pendingName)
            return;
        m_pendingName.reset();
        refresh();
    });
    connect(m_move, &QPushButton::clicked, this,
            [this] { startDetached(submit(false), QStringLiteral("Mail move")); });
    connect(m_continue, &QPushButton::clicked, this,
            [this] { startDetached(submit(true), QStringLiteral("Mail continue move")); });
    // Folders come and go (a new one, a refresh): the rows follow the state.
    connect(&m_mailbox, &MailboxState::changed, this, &MoveToFolderDialog::rebuildRows);
    // Makes the first rows; from here on the changed signal brings it back.
    rebuildRows();
    refresh();
}

// Keeps the order of the given list. Folders that are neither one of these three kinds nor custom
// get no row.
QList<MailFolder> MoveToFolderDialog::standardFolders(const QList<MailFolder>& folders) {
    QList<MailFolder> standard;
    for (const MailFolder& folder : folders) {
        if (folder.kind == MailFolderKind::inbox || folder.kind == MailFolderKind::sent ||
            folder.kind == MailFolderKind::drafts)
            standard.append(folder);
    }
    return standard;
}

QList<MailFolder> MoveToFolderDialog::customFolders(const QList<MailFolder>& folders) {
    QList<MailFolder> custom;
    for (const MailFolder& folder : folders) {
        if (folder.kind == MailFolderKind::custom)
            custom.append(folder);
    }
    return custom;
}

// Prefers the folder now open if it has a row, then the inbox, then the first folder. The match is
// by key and returns the entry from the list, not the passed copy. None comes back only for an
// empty list.
std::optional<MailFolder>
MoveToFolderDialog::chooseInitialTarget(const QList<MailFolder>& folders,
                                        const std::optional<MailFolder>& current) {
    const QList<MailFolder> targets = standardFolders(folders) + customFolders(folders);
    if (current) {
        for (const MailFolder& folder : targets) {
            if (folder.key == current->key)
                return folder;
        }
    }
    for (const MailFolder& folder : folders) {
        if (folder.kind == MailFolderKind::inbox)
            return folder;
    }
    if (!folders.isEmpty())
        return folders.first();
    return std::nullopt;
}

// An inbox with 3 unread of 120 shows "3"; with none unread it shows its total, "120". Other
// folders show their total. Zero gives no text, 999 is written out and 1000 becomes "999+".
QString MoveToFolderDialog::countText(const MailFolder& folder) {
    const int count = folder.kind == MailFolderKind::inbox && folder.unreadCount >= 1
                          ? folder.unreadCount
                          : folder.messageCount;
    if (count <= 0)
        return {};
    return count > 999 ? QStringLiteral("999+") : QString::number(count);
}

// Returns the one sender shared by the messages, trimmed and in lower case, or a refusal with the
// text to show. Addresses that differ only in case or outer blanks count as one. A message without
// an address is passed over, so it does not spoil an otherwise single sender, but one sent message
// refuses the whole set.
std::variant<QString, MoveToFolderDialog::Refusal>
MoveToFolderDialog::continueMoveSender(const QList<MailListItem>& messages) {
    QSet<QString> senders;
    bool fromSent = false;
    for (const MailListItem& message : messages) {
        if (message.sentFolder) {
            fromSent = true;
            continue;
        }
        const QString address = message.senderAddress.trimmed().toLower();
        if (!address.isEmpty())
            senders.insert(address);
    }
    if (messages.isEmpty() || fromSent || senders.size() != 1)
        return Refusal{kOneSenderOnly};
    return *senders.cbegin();
}

// Ignored while a move runs, so the target cannot change under submit. An earlier error goes away
// with the new choice.
void MoveToFolderDialog::chooseTarget(const MailFolder& folder) {
    if (m_submitting)
        return;
    m_target = folder;
    m_pendingName.reset();
    m_error.reset();
    rebuildRows();
    refresh();
}

// Only notes the trimmed name; the folder is created in submit. Reached by the button and by
// Return in the field.
void MoveToFolderDialog::addPendingFolder() {
    if (m_submitting)
        return;
    const QString name = m_newFolder->text().trimmed();
    if (name.isEmpty()) {
        showError(QStringLiteral("새 메일함 이름을 입력해주세요."));
        return;
    }
    m_pendingName = name;
    m_target.reset();
    m_error.reset();
    rebuildRows();
    refresh();
}

// A message given at construction wins over the selection. Otherwise the result follows the order
// of the mailbox's list, and a selected id that is not in that list is left out.
QList<MailListItem> MoveToFolderDialog::messagesToMove() const {
    if (m_message)
        return {*m_message};
    QList<MailListItem> selected;
    for (const MailListItem& item : m_mailbox.messages) {
        if (m_mailbox.selectedIds.contains(item.id))
            selected.append(item);
    }
    return selected;
}

// Runs detached from the click, so the dialog can be gone after a co_await. Each wait is followed
// by a test of self before a member is used again. The early return covers a second press during a
// move and a dialog with neither target nor pending name.
QCoro::Task<> MoveToFolderDialog::submit(bool continueMoving) {
    if (m_submitting || (!m_target && !m_pendingName))
        co_return;
    QPointer<MoveToFolderDialog> self(this);
    bool moveExisting = false;
    if (continueMoving) {
        // A pending name passes, since it will become a folder of the user's own. The order
        // matters too: with no pending name the guard above has made sure that m_target is set.
        if (!m_pendingName && m_target->kind != MailFolderKind::custom) {
            showError(kOwnFolderOnly);
            co_return;
        }
        const auto sender = continueMoveSender(messagesToMove());
        if (const auto* refusal = std::get_if<Refusal>(&sender)) {
            showError(refusal->text);
            co_return;
        }
        const QString folderName = m_pendingName ? *m_pendingName : m_target->displayName;
        QCoro::Task<std::optional<bool>> asked =
            ContinueMoveDialog::ask(this, std::get<QString>(sender), folderName);
        const std::optional<bool> answer = co_await std::move(asked);
        // No answer ends the attempt before anything was created or moved. An answer of false goes
        // on and only leaves moveExistingMessages off.
        if (!self || !answer)
            co_return;
        moveExisting = *answer;
    }
    // Locks the controls before the first change to the mailbox; the paths below that still have a
    // dialog unlock it again.
    setSubmitting(true);
    m_error.reset();
    refresh();

    AppController& controller = m_mailbox.controller();
    if (m_pendingName) {
        // A copy, because it is needed after the wait to find the new folder.
        const QString name = *m_pendingName;
        QCoro::Task<bool> adding = m_mailbox.addFolder(name);
        const bool added = co_await std::move(adding);
        if (!self)
            co_return;
        if (!added) {
            setSubmitting(false);
            // Without an error text from the controller the error line stays hidden.
            showError(controller.errorText);
            co_return;
        }
        // addFolder only reports success, so the new folder is looked up by its display name in
        // the mailbox's list; the first match becomes the target.
        m_target.reset();
        for (const MailFolder& folder : std::as_const(m_mailbox.folders)) {
            if (folder.displayName == name) {
                m_target = folder;
                break;
            }
        }
        // Cleared as soon as the folder exists. If the move then fails, another press goes to the
        // folder now held in m_target and does not create it a second time.
        m_pendingName.reset();
        // The folder was created but the list does not hold it yet, so there is nothing to move
        // to. The text says so, and the dialog stays open.
        if (!m_target) {
            setSubmitting(false);
            rebuildRows();
            showError(
                QStringLiteral("메일함은 생성되었습니다. 목록을 새로고침한 뒤 이동해주세요."));
            co_return;
        }
        rebuildRows();
        refresh();
    }

    MailboxState::MoveOptions options;
    options.message = m_message;
    options.continueMove = continueMoving;
    options.moveExistingMessages = moveExisting;
    // A plain move that is done at once stays in the folder shown.
    options.stay = continueMoving;
    QCoro::Task<bool> moving = m_mailbox.moveMessages(*m_target, options);
    const bool moved = co_await std::move(moving);
    if (!self)
        co_return;
    if (moved) {
        // Unlocks the route before closing. After m_close the coroutine returns without touching
        // the dialog again.
        setSubmitting(false);
        m_close(false);
        co_return;
    }
    setSubmitting(false);
    // A failed move without an error text gets the request to choose mail.
    showError(controller.errorText.value_or(QStringLiteral("이동할 메일을 선택해주세요.")));
}

// Runs on each mailbox change, so it replaces the rows only when what they show has changed; the
// highlight and the lock are applied each time. m_target is not chosen anew here, even if its
// folder has left the list.
void MoveToFolderDialog::rebuildRows() {
    const QList<MailFolder> standard = standardFolders(m_mailbox.folders);
    const QList<MailFolder> custom = customFolders(m_mailbox.folders);
    const QList<MailFolder> shown = standard + custom;
    // Compares what a row shows and its group. A total going from 1000 to 1200 reads "999+" both
    // times and keeps the rows.
    const auto sameRow = [](const MailFolder& a, const MailFolder& b) {
        return a.key == b.key && a.displayName == b.displayName && a.kind == b.kind &&
               countText(a) == countText(b);
    };
    // The sizes are compared first, because std::equal would otherwise read past the end of a
    // shorter second list.
    const bool same = shown.size() == m_shownFolders.size() &&
                      std::equal(shown.cbegin(), shown.cend(), m_shownFolders.cbegin(), sameRow);
    if (!same) {
        // A row may be the sender of the change: it goes once its click is over.
        for (const QPointer<QWidget>& row : std::as_const(m_rowWidgets)) {
            if (!row)
                continue;
            row->hide();
            m_rows->removeWidget(row);
            // The old row lives on until the event loop deletes it. Without its name, a lookup by
            // object name finds the new row for the same folder.
            row->setObjectName(QString());
            row->deleteLater();
        }
        m_rowWidgets.clear();
        m_shownFolders = shown;
        const auto addRow = [this](const MailFolder& folder) {
            auto* row = new MoveFolderRow(folder, this);
            // The folder is captured by value, so the click does not depend on lists that may have
            // been replaced since.
            connect(row, &QAbstractButton::clicked, this, [this, folder] { chooseTarget(folder); });
            m_rows->addWidget(row);
            m_rowWidgets.append(row);
        };
        for (const MailFolder& folder : standard)
            addRow(folder);
        // The dividing line appears only between two groups that both have rows. It is kept in
        // m_rowWidgets so that the next rebuild removes it too.
        if (!standard.isEmpty() && !custom.isEmpty()) {
            auto* gap = new QWidget(this);
            gap->setFixedHeight(16);
            auto* gapLayout = new QVBoxLayout(gap);
            gapLayout->setContentsMargins(0, 0, 0, 0);
            auto* line = new QFrame(gap);
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: #DDE6F2;"));
            gapLayout->addWidget(line, 0, Qt::AlignVCenter);
            m_rows->addWidget(gap);
            m_rowWidgets.append(gap);
        }
        for (const MailFolder& folder : custom)
            addRow(folder);
    }
    for (const QPointer<QWidget>& widget : std::as_const(m_rowWidgets)) {
        // The divider is no MoveFolderRow and is skipped here. MoveFolderRow has no Q_OBJECT, so
        // qobject_cast could not tell it apart.
        auto* row = dynamic_cast<MoveFolderRow*>(widget.data());
        if (!row)
            continue;
        // Compared by key, as m_target is a copy. With a pending name no row is highlighted.
        row->setHighlighted(!m_pendingName && m_target && m_target->key == row->key());
        // Inert while a move runs; the look stays.
        row->setAttribute(Qt::WA_TransparentForMouseEvents, m_submitting);
    }
}

// Writes the members into the lines, buttons and field, but does not touch the rows. The pending
// and error lines are hidden when empty, so they leave no gap.
void MoveToFolderDialog::refresh() {
    m_pendingLine->setText(m_pendingName ? QStringLiteral("새 메일함 ") + *m_pendingName +
                                               QStringLiteral("(으)로 이동합니다.")
                                         : QString());
    m_pendingLine->setVisible(m_pendingName.has_value());
    m_errorLine->setText(m_error.value_or(QString()));
    m_errorLine->setVisible(m_error.has_value());
    m_move->setText(m_submitting ? QStringLiteral("이동 중...") : QStringLiteral("이동"));
    m_move->setEnabled(!m_submitting);
    m_continue->setEnabled(!m_submitting);
    m_newFolder->setEnabled(!m_submitting);
    m_add->setEnabled(!m_submitting);
}

// Sets the flag first, then lets rebuildRows make the rows inert or live and refresh do the same
// for the other controls.
void MoveToFolderDialog::setSubmitting(bool submitting) {
    m_submitting = submitting;
    // While a move runs, neither a click beside the card nor back closes it.
    if (OverlayRoute* route = routeOf(this))
        route->setDismissible(!submitting);
    rebuildRows();
    refresh();
}

// An empty optional clears the line and hides it.
void MoveToFolderDialog::showError(std::optional<QString> text) {
    m_error = std::move(text);
    refresh();
}

} // namespace brindle
