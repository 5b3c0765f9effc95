#pragma once

#include <QPointer>
#include <QWidget>

class HostPlatform;

// The program's top-level window: created hidden at a place and size in
// device-independent pixels (Qt scales them by the display), holding one child that
// fills it, and ending the event loop when closed once asked to.
class HostWindow : public QWidget {
    Q_OBJECT

public:
    explicit HostWindow(HostPlatform& platform);
    ~HostWindow() override;

    // Returns what onCreate returns; the window is not shown here.
    bool createScaled(const QString& title, QPoint origin, QSize size);
    void setQuitWhenClosed(bool quit) { m_quitWhenClosed = quit; }
    void embedContent(QWidget* content);
    QWidget* content() const { return m_content; }

protected:
    virtual bool onCreate() { return true; }
    // Runs once, before the window goes away.
    virtual void onDestroy() {}

    void closeEvent(QCloseEvent* event) override;

private:
    void destroyWindow();

    HostPlatform& m_platform;
    QPointer<QWidget> m_content;
    bool m_created = false;
    bool m_quitWhenClosed = false;
};
