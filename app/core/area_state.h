#pragma once

#include <QObject>

namespace brindle {

class AppController;

// One area's part of the app state: public fields named as the Parts name them, the
// area's actions, and a change signal of its own that the area's views follow.
// AppController makes each at first use (AppController::state) and owns it.
class AreaState : public QObject {
    Q_OBJECT

public:
    explicit AreaState(AppController& controller);
    ~AreaState() override;

    AppController& controller() const { return m_controller; }
    void notify();

    // With the controller's dispose: stops the area's timers and subscriptions and
    // releases its listeners. Saves nothing.
    virtual void dispose();
    // With sign-out: puts the fields that belong to the signed-in account back to their
    // start values; what the account's sign-out keeps (the address, the language, the
    // order and page size, the notification settings) stays.
    virtual void resetForSignOut();

Q_SIGNALS:
    void changed();

private:
    AppController& m_controller;
};

} // namespace brindle
