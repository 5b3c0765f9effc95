#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "json.h"
#include "mailbox_session.h"

class QThread;

namespace emulator {

// Runs the mailbox routes' work on one Qt thread of the emulator with its own event loop,
// since the mail library needs one. Each account's work runs in the order it came, one at
// a time, on that account's connection; the request threads block on the results.
class MailboxBackend {
public:
    using Work = std::function<QCoro::Task<Json>(MailboxSession&)>;

    explicit MailboxBackend(MailServerOptions server);
    ~MailboxBackend();

    bool isConfigured() const { return m_server.isSet(); }
    // The work's reply. Throws the work's RouteError or MailError, or a RouteError when
    // the mail server is not configured, the work takes longer than the time-out, or the
    // emulator stops meanwhile.
    Json run(const std::string& email, const std::string& password, Work work,
             std::chrono::milliseconds timeout = std::chrono::seconds(25));
    // Ends the mail thread; waiting requests are answered at once.
    void stop();

    class Call;
    class Lanes;

private:
    MailServerOptions m_server;
    QThread* m_thread = nullptr;
    Lanes* m_lanes = nullptr;
    std::mutex m_mutex;
    bool m_stopped = false;
    std::vector<std::weak_ptr<Call>> m_calls;
};

} // namespace emulator
