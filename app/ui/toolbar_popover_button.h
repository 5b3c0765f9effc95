#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "ui/anchored_popup_layout.h"

class QAbstractButton;

namespace brindle {

class OverlayRoute;

// A toolbar button that opens a card anchored to itself. The card closes on a click
// outside it or on back; its content may close it with a result, and a true result
// runs the after-close action once the card has closed. While a card is open, a
// second open is ignored.
class ToolbarPopoverButton : public QWidget {
    Q_OBJECT

public:
    // Builds the card's content; `close` closes the card with a result. No content, no
    // card.
    using ContentBuilder = std::function<QWidget*(std::function<void(bool result)> close)>;

    explicit ToolbarPopoverButton(QAbstractButton* trigger, QWidget* parent = nullptr);

    QAbstractButton* trigger() const { return m_trigger; }
    // The tooltip, shown as written.
    void setLabel(const QString& label);
    void setMaxCardWidth(qreal width) { m_maxCardWidth = width; }
    void setContentBuilder(ContentBuilder builder) { m_builder = std::move(builder); }
    void setAfterClose(std::function<void()> action) { m_afterClose = std::move(action); }
    void setPopoverEnabled(bool enabled);

    bool isOpen() const { return m_open; }
    OverlayRoute* route() const;
    void openPopover();

Q_SIGNALS:
    void openChanged(bool open);

private:
    void placeCard(OverlayRoute& route, QWidget* content, bool force = false);

    QAbstractButton* m_trigger;
    ContentBuilder m_builder;
    std::function<void()> m_afterClose;
    QPointer<OverlayRoute> m_route;
    AnchoredPopupLayout m_lastLayout;
    QSize m_lastScreen;
    qreal m_maxCardWidth = 280;
    bool m_open = false;
};

} // namespace brindle
