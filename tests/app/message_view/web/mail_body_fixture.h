#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

namespace brindle {
class MessageHtmlBody;
class MailBodyView;
} // namespace brindle

class QScrollArea;
class QWebEnginePage;

namespace brindle::test {

// The browser engine's flags for tests, set before it starts: no GPU under Xvfb and no
// name resolving but loopback, so that a shown mail never leaves the machine.
void keepMailBodiesOnLoopback();

// Runs a script in the app's own world of `page` and gives its result.
QVariant evaluateInPage(QWebEnginePage* page, const QString& script);

// Runs the event loop for `ms`. The engine's browser side works in the app's event loop,
// so a wait that sleeps between its passes (QTest::qWait, qWaitFor) slows every page.
void runEventsFor(int ms);

// A message body in a shown window's scroll area, as the reading pane holds it, its link
// hand-offs recorded.
class ShownMailBody {
public:
    explicit ShownMailBody(int width = 900);
    ~ShownMailBody();

    // Sets the content and waits until its document has loaded; false on a failure or
    // after 20 s.
    bool show(const QString& html, const QString& fallback = QString());
    // Waits past the page's late height checks.
    void settle(int ms = 1800);
    // Runs a script in the app's own world of the page.
    QVariant evaluate(const QString& script) const;
    QString rootText() const;
    // Clicks the centre of the `index`th element that `selector` finds.
    bool click(const QString& selector, int index = 0);

    MessageHtmlBody* body() const { return m_body; }
    MailBodyView* view() const;
    QWidget& window() { return m_window; }
    QScrollArea* scrollArea() const { return m_scroll; }
    const QList<QUrl>& opened() const { return m_opened; }

private:
    QWidget m_window;
    QScrollArea* m_scroll;
    MessageHtmlBody* m_body;
    QList<QUrl> m_opened;
};

// A file of the mail-body corpus, with "{o}" replaced by `origin`.
QString mailBodyCorpus(const QString& name, const QString& origin = QString());
QStringList mailBodyCorpusNames();

} // namespace brindle::test
