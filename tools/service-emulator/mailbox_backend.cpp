#include "mailbox_backend.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <optional>
#include <thread>
#include <unordered_map>

#include <QObject>
#include <QThread>
#include <QTimer>

#include "route_error.h"

namespace emulator {

namespace {

// An idle connection is closed, so that the many accounts of a test run do not keep one
// server process each.
constexpr std::chrono::seconds kIdleClose{15};
constexpr char kStopping[] = "서비스를 종료하고 있습니다.";

} // namespace

// One request waiting for its work's reply.
class MailboxBackend::Call {
public:
    void succeed(Json value) {
        std::lock_guard lock(m_mutex);
        if (m_done)
            return;
        m_value = std::move(value);
        m_done = true;
        m_signal.notify_all();
    }

    void fail(std::exception_ptr error) {
        std::lock_guard lock(m_mutex);
        if (m_done)
            return;
        m_error = std::move(error);
        m_done = true;
        m_signal.notify_all();
    }

    Json wait(std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_mutex);
        if (!m_signal.wait_for(lock, timeout, [this] { return m_done; }))
            throw RouteError(504,
                             "메일 서버의 응답이 늦어지고 있습니다. 잠시 후 다시 시도해주세요.");
        if (m_error)
            std::rethrow_exception(m_error);
        return std::move(*m_value);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_signal;
    bool m_done = false;
    std::optional<Json> m_value;
    std::exception_ptr m_error;
};

// The accounts' queues of work, on the mail thread.
class MailboxBackend::Lanes : public QObject {
public:
    explicit Lanes(MailServerOptions server)
        : m_server(std::move(server)) {}

    void enqueue(const std::string& email, const std::string& password, Work work,
                 std::shared_ptr<Call> call) {
        auto& lane = m_lanes[email];
        if (!lane) {
            lane = std::make_unique<Lane>(m_server, QString::fromStdString(email));
            lane->idle.setSingleShot(true);
            Lane* raw = lane.get();
            connect(&lane->idle, &QTimer::timeout, this, [raw] {
                if (!raw->running)
                    raw->session.reset();
            });
        }
        lane->session.setPassword(QString::fromStdString(password));
        lane->queue.push_back({std::move(work), std::move(call)});
        if (!lane->running)
            drain(lane.get());
    }

    // Refuses further work and drops the connections, which ends the work in flight.
    void close() {
        m_closing = true;
        for (auto& [email, lane] : m_lanes) {
            lane->idle.stop();
            lane->session.reset();
        }
    }

    bool isBusy() const { return m_running > 0; }

private:
    struct Pending {
        Work work;
        std::shared_ptr<Call> call;
    };
    struct Lane {
        Lane(const MailServerOptions& server, QString email)
            : session(server, std::move(email)) {}
        MailboxSession session;
        std::deque<Pending> queue;
        bool running = false;
        QTimer idle;
    };

    QCoro::Task<void> drain(Lane* lane) {
        lane->running = true;
        ++m_running;
        lane->idle.stop();
        while (!lane->queue.empty()) {
            Pending next = std::move(lane->queue.front());
            lane->queue.pop_front();
            if (m_closing) {
                next.call->fail(std::make_exception_ptr(RouteError(503, kStopping)));
                continue;
            }
            try {
                QCoro::Task<Json> task = next.work(lane->session);
                Json value = co_await task;
                next.call->succeed(std::move(value));
            } catch (const mail::MailError& error) {
                // A refused command leaves the connection usable; anything else may not.
                if (error.kind() != mail::ErrorKind::Server)
                    lane->session.reset();
                next.call->fail(std::current_exception());
            } catch (...) {
                next.call->fail(std::current_exception());
            }
        }
        lane->running = false;
        --m_running;
        if (!m_closing)
            lane->idle.start(kIdleClose);
    }

    MailServerOptions m_server;
    bool m_closing = false;
    std::atomic<int> m_running = 0;
    std::unordered_map<std::string, std::unique_ptr<Lane>> m_lanes;
};

MailboxBackend::MailboxBackend(MailServerOptions server)
    : m_server(std::move(server)) {
    if (!isConfigured())
        return;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("mail"));
    m_lanes = new Lanes(m_server);
    m_lanes->moveToThread(m_thread);
    m_thread->start();
}

MailboxBackend::~MailboxBackend() {
    stop();
}

void MailboxBackend::stop() {
    std::vector<std::shared_ptr<Call>> waiting;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped)
            return;
        m_stopped = true;
        for (const auto& weak : m_calls) {
            if (auto call = weak.lock())
                waiting.push_back(std::move(call));
        }
        m_calls.clear();
    }
    for (const auto& call : waiting)
        call->fail(std::make_exception_ptr(RouteError(503, kStopping)));
    if (!m_thread)
        return;
    // Closing the connections ends the work in flight; the lanes are then deleted on their
    // own thread. Work that does not end in time is left behind with them.
    Lanes* lanes = m_lanes;
    QMetaObject::invokeMethod(
        lanes, [lanes] { lanes->close(); }, Qt::QueuedConnection);
    for (int i = 0; i < 200 && lanes->isBusy(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool idle = !lanes->isBusy();
    QMetaObject::invokeMethod(
        lanes,
        [lanes, idle] {
            if (idle)
                delete lanes;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_lanes = nullptr;
}

Json MailboxBackend::run(const std::string& email, const std::string& password, Work work,
                         std::chrono::milliseconds timeout) {
    if (!isConfigured())
        throw RouteError(503, "메일 서버가 연결되어 있지 않습니다.");
    auto call = std::make_shared<Call>();
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped)
            throw RouteError(503, kStopping);
        std::erase_if(m_calls, [](const std::weak_ptr<Call>& weak) { return weak.expired(); });
        m_calls.push_back(call);
        Lanes* lanes = m_lanes;
        QMetaObject::invokeMethod(
            lanes,
            [lanes, email, password, work = std::move(work), call] {
                lanes->enqueue(email, password, work, call);
            },
            Qt::QueuedConnection);
    }
    return call->wait(timeout);
}

} // namespace emulator
