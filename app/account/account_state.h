#pragma once

#include <optional>

#include <QString>
#include <qcoro/qcorotask.h>

#include "account/mail_signature_info.h"
#include "base/json.h"
#include "core/area_state.h"

namespace brindle {

// The signed-in (or remembered) account: its address, the display name and language,
// the account overview and the mail signature, with their refreshes from the web API.
// The root follows `language`.
class AccountState : public AreaState {
    Q_OBJECT

public:
    explicit AccountState(AppController& controller);

    bool rememberAccount = true;
    // Trimmed and lower-cased.
    QString accountAddress;
    QString displayName;
    QString language = QStringLiteral("ko");
    std::optional<Json> accountOverview;
    MailSignatureInfo signature;
    // An account refresh or a settings action runs.
    bool settingsBusy = false;
    // A signature reload or a signature action runs.
    bool signatureBusy = false;
    // The latest DNS-setup request of the account's domain, as the web API gave it.
    std::optional<Json> dnsSetupRequest;
    bool dnsSetupLoading = false;

    // The part of the address after its at sign; empty when it holds none.
    QString accountDomain() const;
    // The overview's `setup` when it is an object.
    std::optional<Json> setupInfo() const;
    // The overview's `aiAssist` when it is an object.
    std::optional<Json> aiAssistSettings() const;
    // An overview is held and its `canManageBilling` is exactly true.
    bool hasManagementRight() const;

    // Keeps the overview whole, then takes the display name (also as the sender name)
    // and a known display language from it. Throws std::invalid_argument, after keeping
    // the overview, when either holds anything but text. Does not notify.
    void applyProfile(const Json& overview);
    // Takes the reply's `signature` when it is an object; else keeps the one held.
    // Does not notify.
    void applySignature(const Json& reply);
    // Reads the overview and then the signature. A 401 shows the expiry text even when
    // silent (the user stays signed in); another web API failure shows its text unless
    // silent; any other failure passes on after the busy flag is cleared.
    QCoro::Task<> refreshAccount(bool silent = false);
    // Reads the signature; web API failures are ignored. Does not notify.
    QCoro::Task<> refreshSignature();
    // Reads the DNS-setup request, for accounts with the management right only; web API
    // failures are ignored, others pass on. Announces only its end.
    QCoro::Task<> loadDnsSetupRequest();
    // Silent account refreshes 0, 1, 3 and 6 s after a resume, while signed in.
    QCoro::Task<> refreshAccountAfterResume();

    // The overview, the signature and the DNS-setup request go; the address, name,
    // language and the remember choice stay.
    void resetForSignOut() override;

private:
    // The overview's member when it is an object.
    std::optional<Json> overviewObject(const char* key) const;
};

} // namespace brindle
