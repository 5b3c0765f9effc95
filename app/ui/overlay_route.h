#pragma once

#include <functional>

#include <QColor>
#include <QEasingCurve>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QVariantAnimation;

namespace brindle {

// A layer over a host widget (usually the window) that holds one popup page: a menu,
// a popover card, a dialog or a drawer. Everything outside the page is its barrier:
// painted in the barrier colour, and, when the route is dismissible, closing the
// route on a click or on back (Esc, Alt+Left, the mouse's back button). The route
// follows the host's size; its page is placed by the layout function on each change
// of size or of the transition's progress.
class OverlayRoute : public QWidget {
    Q_OBJECT

public:
    explicit OverlayRoute(QWidget* host);

    void setBarrierColor(const QColor& color);
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    bool isDismissible() const { return m_dismissible; }
    // With `fadePage`, the page fades with the barrier; without, the layout function
    // animates it from progress().
    void setTransition(int durationMs, const QEasingCurve& curve, bool fadePage = true);
    void setPageLayout(std::function<void(OverlayRoute& route)> layout);

    // 0 while hidden, 1 when fully shown, eased.
    qreal progress() const { return m_progress; }
    bool isClosing() const { return m_closing; }

    void open();
    // Closes once: `closed` carries the result at once, the page then animates out,
    // `finished` follows, and the route deletes itself.
    void close(const QVariant& result = {});

Q_SIGNALS:
    void closed(const QVariant& result);
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setProgress(qreal progress);
    void layOutPage();
    void dismiss();
    void end();

    QPointer<QWidget> m_host;
    QPointer<QWidget> m_focusBefore;
    QVariantAnimation* m_animation;
    std::function<void(OverlayRoute&)> m_layout;
    QColor m_barrier = Qt::transparent;
    QEasingCurve m_curve = QEasingCurve::OutCubic;
    int m_durationMs = 150;
    bool m_fadePage = true;
    bool m_dismissible = true;
    bool m_closing = false;
    qreal m_progress = 0;
};

} // namespace brindle
