#pragma once

#include <optional>

#include <QString>
#include <qcoro/qcorotask.h>

#include "compose/model/compose_data.h"
#include "core/area_state.h"
#include "mailbox/model/mail_list_item.h"

namespace brindle {

// Sending and drafts: the running send with its progress, and the actions that send a
// composed message, store it as a draft and remove the draft it replaces.
class ComposeState : public AreaState {
    Q_OBJECT

public:
    using AreaState::AreaState;

    // A send is running; a second one is refused.
    bool sendingMail = false;
    // Messages (individual send) or recipients (normal send) done so far, of sendTotal.
    int sendDone = 0;
    int sendTotal = 0;
    // How much of the current message the server has taken, once its DATA started.
    std::optional<double> sendDataFraction;
    // A draft save is running; the compose window offers no second one meanwhile.
    bool savingDraft = false;

    // Sends the message, then removes the draft it was edited from. False on failure
    // (the error text says why) or while another send runs.
    QCoro::Task<bool> sendMail(ComposeData data, std::optional<MailListItem> editedDraft);
    // Stores the message in Drafts, then removes the draft it replaces.
    QCoro::Task<bool> saveDraft(ComposeData data, std::optional<MailListItem> editedDraft);
    // Removes the replaced draft and reloads a shown Drafts list; a failure is only
    // logged.
    QCoro::Task<> deleteSourceDraft(std::optional<MailListItem> editedDraft);

    void resetForSignOut() override;
};

} // namespace brindle
