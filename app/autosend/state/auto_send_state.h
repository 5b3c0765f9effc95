#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "autosend/model/auto_send_settings.h"
#include "base/json.h"
#include "core/area_state.h"

namespace brindle {

// Scheduled sending: the overview the service keeps (settings, today's count, the
// delivery records) and the saves of the settings and the log page size.
class AutoSendState : public AreaState {
    Q_OBJECT

public:
    explicit AutoSendState(AppController& controller);

    // Held whole, as the service sent it; none until a load succeeds.
    std::optional<Json> autoSendOverview;
    // A load of the overview or a save of the settings runs.
    bool autoSendBusy = false;
    // Raised by each load that answers, so a screen can tell its own load's overview.
    int overviewLoads = 0;

    // Without a session or while busy, returns at once.
    QCoro::Task<> loadAutoSendOverview();
    // False without a session or while busy, and when the service refuses.
    QCoro::Task<bool> saveAutoSendSettings(AutoSendSettings settings);
    // Runs beside a load or a save; touches no busy flag.
    QCoro::Task<bool> saveAutoSendLogPageSize(int size);

    // Saves now, or keeps the settings and saves them once the running load or save
    // ends; a newer one replaces the kept one. Runs without a waiter.
    void submitAutoSendSettings(AutoSendSettings settings);
    bool hasQueuedSettings() const { return m_queued.has_value(); }

    void resetForSignOut() override;

private:
    void sendQueuedSettings();

    std::optional<AutoSendSettings> m_queued;
};

} // namespace brindle
