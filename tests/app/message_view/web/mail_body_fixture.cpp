/*
 * Puts a mail body into a real window and drives it for the browser tests: content goes in, the
 * load is awaited, then scripts and mouse events go to the page. Nested event loops turn the
 * engine's asynchronous answers into plain return values while the engine keeps working. The
 * engine flags have to be in the environment before the engine starts, so the constructor sets
 * them ahead of creating the body. Links handed over by the body collect in one list per window,
 * in order of arrival.
 */
#include "mail_body_fixture.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "message_view/web/mail_body_view.h"
#include "message_view/web/message_html_body.h"
#include "support/run_task.h"

namespace brindle::test {

// Flags already in the environment win as a whole and nothing is added to them, so they must bring
// their own resolver rule.
void keepMailBodiesOnLoopback() {
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                "--disable-gpu --host-resolver-rules=\"MAP * ~NOTFOUND, EXCLUDE 127.0.0.1\"");
}

void runEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The window is declared first and so exists when the scroll area takes it as parent. It then owns
// scroll area, column and body, and nothing here is deleted by hand.
ShownMailBody::ShownMailBody(int width)
    : m_scroll(new QScrollArea(&m_window))
    , m_body(nullptr) {
    keepMailBodiesOnLoopback();
    auto* layout = new QVBoxLayout(&m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    m_body = new MessageHtmlBody(column);
    m_body->setLinkOpener([this](const QUrl& url) { m_opened.append(url); });
    columnLayout->addWidget(m_body);
    // Takes up the spare room, so that a body shorter than the viewport keeps its own height in
    // the resizable column.
    columnLayout->addStretch();
    m_scroll->setWidget(column);
    layout->addWidget(m_scroll);
    m_window.resize(width, 700);
    m_window.show();
}

ShownMailBody::~ShownMailBody() = default;

MailBodyView* ShownMailBody::view() const {
    return m_body->bodyView();
}

bool ShownMailBody::show(const QString& html, const QString& fallback) {
    m_body->setContent(html, fallback);
    // Asked for only after setContent, which may have created or replaced the view.
    MailBodyView* shown = view();
    bool loaded = false;
    const auto connection =
        QObject::connect(shown, &MailBodyView::loaded, shown, [&loaded] { loaded = true; });
    // Ends on a failure too, so a dead page does not cost the full 20 s; the result is still false
    // then, as loaded was not set.
    const bool done =
        waitUntil([&] { return loaded || shown->isFailed(); }, std::chrono::seconds(20));
    // The lambda refers to a local variable, so the connection must not outlive this call.
    QObject::disconnect(connection);
    return done && loaded;
}

void ShownMailBody::settle(int ms) {
    runEventsFor(ms);
}

QVariant ShownMailBody::evaluate(const QString& script) const {
    return evaluateInPage(view() ? view()->page() : nullptr, script);
}

QVariant evaluateInPage(QWebEnginePage* page, const QString& script) {
    if (!page)
        return {};
    // The answer may come after the 10 s limit, when this function has returned. The shared result
    // and the guarded pointer keep such a late callback off the dead stack frame. On a timeout the
    // caller gets an invalid QVariant, which reads as 0, false or an empty string.
    auto result = std::make_shared<QVariant>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                        [result, waiting](const QVariant& value) {
                            *result = value;
                            if (waiting)
                                waiting->quit();
                        });
    loop.exec();
    return *result;
}

QString ShownMailBody::rootText() const {
    return evaluate(QStringLiteral("document.getElementById('Brindle-root').innerText")).toString();
}

// The selector lands inside a single-quoted script string, so it may hold double quotes but no
// single ones. True means that the mouse events were sent, not that the page acted on them.
bool ShownMailBody::click(const QString& selector, int index) {
    const QVariantList box =
        evaluate(QStringLiteral("(function(){var e=document.querySelectorAll('%1')[%2];"
                                "if(!e)return [];var r=e.getBoundingClientRect();"
                                "return [r.left+r.width/2, r.top+r.height/2];})()")
                     .arg(selector)
                     .arg(index))
            .toList();
    QWidget* target = view() && view()->webView() ? view()->webView()->focusProxy() : nullptr;
    if (box.size() != 2 || !target)
        return false;
    const QPoint at(int(box[0].toDouble()), int(box[1].toDouble()));
    QTest::mouseMove(target, at);
    runEventsFor(50);
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    runEventsFor(50);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    return true;
}

QString mailBodyCorpus(const QString& name, const QString& origin) {
    QFile file(QDir(QStringLiteral(BRINDLE_MAIL_BODY_CORPUS_DIR)).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("{o}"), origin);
}

QStringList mailBodyCorpusNames() {
    // Sorted by name, so that the mails run in the same order each time.
    return QDir(QStringLiteral(BRINDLE_MAIL_BODY_CORPUS_DIR))
        .entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

} // namespace brindle::test
