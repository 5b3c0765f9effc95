#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

namespace brindle::engine {
class MethodChannel;
class Messenger;
} // namespace brindle::engine

namespace brindle {

// The app's one notifier of new mail. It is shared by the start-up code and
// NotificationState and lives as long as the process.
class NewMailNotifier {
public:
    static NewMailNotifier& instance();

    NewMailNotifier(const NewMailNotifier&) = delete;
    NewMailNotifier& operator=(const NewMailNotifier&) = delete;
    ~NewMailNotifier();

    // Runs once per process; a second call does nothing. It never fails: a failure is
    // logged and leaves the notifier without that back end.
    QCoro::Task<> initialize(brindle::engine::Messenger* messenger = nullptr);

    bool isInitialized() const { return m_initialized; }
    bool isPopupReady() const { return m_popupReady; }

private:
    NewMailNotifier();

    std::unique_ptr<brindle::engine::MethodChannel> m_popupChannel;
    bool m_initialized = false;
    bool m_popupReady = false;
};

} // namespace brindle
