#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "ui/page_stack.h"

namespace brindle {

// Decides what back does on a top-level screen (the sign-in screen, the mail home). It
// wraps the screen and has a say in whether the page that holds it (its PageRoute) may
// be popped:
// - `allowPop`: asked at each back request; whether the page may go while the guard is
//   active. None means yes.
// - `onBlockedBack`: runs when a back request was refused because of `allowPop`, so the
//   screen can close what it has open instead (a message, a pane).
// - `isActive`: the guard counts only while this answers true; none means always.
// A refused back first closes the input method's panel when one is open.
class BackNavigationGuard : public QWidget, public PopEntry {
    Q_OBJECT

public:
    BackNavigationGuard(QWidget* child, std::function<bool()> allowPop,
                        std::function<void()> onBlockedBack = {},
                        std::function<bool()> isActive = {}, QWidget* parent = nullptr);
    ~BackNavigationGuard() override;

    QWidget* child() const { return m_child; }
    bool isGuardActive() const;

    bool canPop() const override;
    void popInvoked(bool didPop) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_child;
    std::function<bool()> m_allowPop;
    std::function<void()> m_onBlockedBack;
    std::function<bool()> m_isActive;
    QPointer<PageRoute> m_route;
};

} // namespace brindle
