#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace brindle {

class DrawerPanel;
class OverlayRoute;

// A panel that slides in from the leading edge over a host (the page frame), on a dim
// scrim that closes it on a click or on back. Its content is kept while closed, so
// what the user typed or scrolled stays for the next opening.
class SlideInDrawer : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultWidth = 252;
    static constexpr int kOpenMs = 250;
    static constexpr int kCloseMs = 200;

    explicit SlideInDrawer(QWidget* host);
    ~SlideInDrawer() override;

    void setContent(QWidget* content);
    QWidget* content() const;
    DrawerPanel* panel() const { return m_panel; }
    void setPanelWidth(int width) { m_width = width; }

    bool isOpen() const;
    void open();
    void close();

Q_SIGNALS:
    void openChanged(bool open);

private:
    void place(OverlayRoute& route);
    void takeBack();

    QPointer<QWidget> m_host;
    DrawerPanel* m_panel;
    QPointer<OverlayRoute> m_route;
    int m_width = kDefaultWidth;
};

} // namespace brindle
