#pragma once

#include <QEasingCurve>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace brindle {

class AppController;
class CrossFadeOverlay;

// Chooses the view below the root from the controller: the loading view while the
// saved account is restored, the sign-in screen while signed out, else the mail
// home. A change of view cross-fades; the views are told apart by their keys, so a
// notification that keeps the state keeps the view as it is.
class RootViewSwitch : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTransitionMs = 260;
    static QEasingCurve incomingCurve();
    static QEasingCurve outgoingCurve();

    // Looks the controller up above `parent`.
    explicit RootViewSwitch(QWidget* parent);

    QString currentKey() const { return m_key; }
    QWidget* currentView() const { return m_view; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString chosenKey() const;
    void follow();
    void switchTo(const QString& key);

    QPointer<AppController> m_controller;
    CrossFadeOverlay* m_overlay;
    QPointer<QWidget> m_view;
    QString m_key;
};

} // namespace brindle
