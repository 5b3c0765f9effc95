/*
 * Fills two toolbar popovers: one with the folder move dialog, the other with a single entry for
 * the raw source. Both buttons hand ToolbarPopoverButton a content builder, which receives a close
 * callback and returns the card. The move dialog keeps that callback and calls it after a
 * successful move; the raw source entry calls it with true, and its action is registered
 * separately through setAfterClose.
 */
#include "mailbox/views/move_to_folder_button.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/move_to_folder_dialog.h"
#include "ui/kit_style.h"
#include "ui/popover_card.h"

namespace brindle {

namespace {

const QColor kMoveCardBorder(0xD6, 0xE4, 0xFA);
const QColor kMoreCardBorder(0xDD, 0xE3, 0xEC);

} // namespace

MoveToFolderButton::MoveToFolderButton(QAbstractButton* trigger,
                                       std::optional<MailListItem> message, QWidget* parent)
    : ToolbarPopoverButton(trigger, parent) {
    setObjectName(QStringLiteral("mail-move-button"));
    setMaxCardWidth(280);
    setLabel(QStringLiteral("이동"));
    // The builder owns the message and copies it into each dialog, so a later opening still has
    // it. Only the close callback is moved on. Without a controller there is no mailbox to show,
    // and the builder returns null.
    setContentBuilder([this,
                       message = std::move(message)](std::function<void(bool)> close) -> QWidget* {
        AppController* controller = AppController::of(this);
        if (!controller)
            return nullptr;
        auto* dialog =
            new MoveToFolderDialog(controller->state<MailboxState>(), message, std::move(close));
        return new PopoverCard(dialog, 18, 12, kMoveCardBorder);
    });
}

MessageMoreButton::MessageMoreButton(QAbstractButton* trigger,
                                     std::function<void()> rawSourceAction, QWidget* parent)
    : ToolbarPopoverButton(trigger, parent) {
    setObjectName(QStringLiteral("mail-more-button"));
    setMaxCardWidth(188);
    setLabel(QStringLiteral("더보기"));
    // Has to be read before the action is moved away on the next line; a moved-from std::function
    // can no longer tell whether it held one.
    const bool hasRawSource = static_cast<bool>(rawSourceAction);
    setAfterClose(std::move(rawSourceAction));
    setContentBuilder([hasRawSource](std::function<void(bool)> close) -> QWidget* {
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* entry = new QPushButton(QStringLiteral("메일 원본 보기"), column);
        entry->setObjectName(QStringLiteral("mail-raw-source-entry"));
        entry->setFont(KitStyle::font(16));
        entry->setMinimumHeight(45);
        entry->setEnabled(hasRawSource);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setStyleSheet(QStringLiteral(
            "QPushButton { text-align: left; padding: 0 12px; border: none; border-radius: 14px;"
            " background: transparent; color: #1F2937; }"
            " QPushButton:hover { background: #F5F8FD; }"
            " QPushButton:disabled { color: #B0BACB; }"));
        // The action runs once the card has closed: the result says so.
        QObject::connect(entry, &QPushButton::clicked, entry, [close] { close(true); });
        layout->addWidget(entry);
        return new PopoverCard(column, 22, 10, kMoreCardBorder);
    });
}

} // namespace brindle
