/*
 * Takes a mail's HTML through preparation, loading and measuring to a page on screen, or to the
 * plain text fallback. setHtml has the document built on another thread, loadHtml publishes it at
 * a new address and starts the load, and loading signals, timers and resizes lead to measure,
 * whose answer sets the frame's height. m_url ties the asynchronous steps together: a script's
 * result counts only while the address it was asked for is current. m_generation does the same for
 * preparation. fail() ends all of this, and nothing here leaves the failed state again.
 */
#include "message_view/web/mail_body_view.h"

#include <cstdlib>

#include <QChildEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrent>
#include <qcoro/qcorofuture.h>

#include "base/detached_task.h"
#include "base/url_launcher.h"
#include "i18n/translate.h"
#include "message_view/web/mail_body_document.h"
#include "message_view/web/mail_body_frame.h"
#include "message_view/web/mail_body_message.h"
#include "message_view/web/mail_body_page.h"
#include "message_view/web/mail_body_profile.h"
#include "message_view/web/mail_body_scheme_handler.h"
#include "ui/circular_progress_indicator.h"

namespace brindle {

namespace {

// Covers only the wait for the engine to start on the document; started() stops the timer, however
// long the images take.
constexpr int kLoadTimeoutMs = 5000;

// Runs in a world of its own, which the mail's markup cannot reach. The root holds its
// margins, so its height is the content's; the body's adds a horizontal scroll bar.
const char* const kMeasure = R"js((function () {
  var root = document.getElementById('Brindle-root');
  var body = document.body;
  if (!root || !body) return '';
  var height = Math.max(root.scrollHeight, body.scrollHeight, body.getBoundingClientRect().height);
  return JSON.stringify({type: 'height', value: Math.ceil(height)});
})())js";

// The address is taken by value and the launcher is a local, so both live in the coroutine until
// the launch has finished.
QCoro::Task<> launch(QUrl url) {
    const UrlLauncher launcher;
    auto launched = launcher.launch(url);
    co_await std::move(launched);
}

// `done` checks that its view is still there and still wants this body.
QCoro::Task<> buildDocument(QString html, std::function<void(QString)> done) {
    // Sanitising a large mail takes time, so it runs in the thread pool and the interface stays
    // responsive.
    auto built = QtConcurrent::run(buildMailBodyDocument, html);
    const QString document = co_await std::move(built);
    done(document);
}

} // namespace

MailBodyView::MailBodyView(const QString& fallbackText, MailLinkOpener opener, QWidget* parent)
    : QWidget(parent)
    , m_opener(opener ? std::move(opener) : MailLinkOpener(&MailBodyView::openWithSystem))
    , m_loading(new QWidget(this))
    , m_fallback(new QLabel(this))
    , m_frame(new MailBodyFrame(this)) {
    setObjectName(QStringLiteral("mail-body-view"));
    m_loading->setObjectName(QStringLiteral("mail-body-loading"));
    m_fallback->setObjectName(QStringLiteral("mail-body-fallback"));
    m_frame->setObjectName(QStringLiteral("mail-body-frame"));

    m_loading->setFixedHeight(int(MailBodyHeight::kStart));
    auto* loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->addWidget(new CircularProgressIndicator(m_loading, 22, 2), 0, Qt::AlignCenter);

    m_fallback->setTextFormat(Qt::PlainText);
    m_fallback->setWordWrap(true);
    m_fallback->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_fallback->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_fallback->setStyleSheet(QStringLiteral("font-size: 14px; color: #2B364A;"));
    setFallbackText(fallbackText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_loading);
    layout->addWidget(m_fallback);
    layout->addWidget(m_frame);

    m_loadTimeout.setSingleShot(true);
    connect(&m_loadTimeout, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("Mail body loading failed: not started in 5 s")); });
    // A new width reflows the page; its new height is asked once that has settled.
    m_remeasure.setSingleShot(true);
    m_remeasure.setInterval(120);
    connect(&m_remeasure, &QTimer::timeout, this, &MailBodyView::measure);

    // Comes last because it may call fail(), which needs the labels, the frame and the timers in
    // place.
    initializeWebView();
}

MailBodyView::~MailBodyView() {
    // The scheme handler belongs to the shared profile and outlives this view, so the document
    // would stay in memory if it were not taken back.
    withdrawDocument();
    // The view goes before its page.
    delete m_web;
    delete m_page;
}

QWebEnginePage* MailBodyView::page() const {
    return m_page;
}

QString MailBodyView::fallbackText() const {
    return m_fallback->text();
}

void MailBodyView::setFallbackText(const QString& text) {
    // The mail's own text is shown as written; only our notice is translated.
    m_fallbackSource = text.trimmed();
    // Trimming first means that a text of nothing but white space gets the notice too.
    m_fallback->setText(m_fallbackSource.isEmpty()
                            ? translate(this, QStringLiteral("메일 본문을 표시할 수 없습니다."))
                            : m_fallbackSource);
}

void MailBodyView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Passing the kept source again translates the notice anew and leaves a mail's own text as it
    // was.
    if (event->type() == QEvent::LocaleChange)
        setFallbackText(m_fallbackSource);
}

void MailBodyView::setLinkOpener(MailLinkOpener opener) {
    // An empty opener stands for the system's, so openLink can call m_opener without a check.
    m_opener = opener ? std::move(opener) : MailLinkOpener(&MailBodyView::openWithSystem);
}

void MailBodyView::initializeWebView() {
    QWebEngineProfile* profile = MailBodyProfile::profile();
    if (!profile) {
        qWarning().noquote() << "Mail body web view initialization failed: no browser engine "
                                "on this platform";
        // The warning is already logged, so no reason is passed and fail() logs nothing more.
        fail(QString());
        return;
    }
    m_page = new MailBodyPage(profile, this);
    m_web = new QWebEngineView;
    m_web->setObjectName(QStringLiteral("mail-body-web-view"));
    m_web->setContextMenuPolicy(Qt::NoContextMenu);
    m_web->setAcceptDrops(false);
    m_web->setPage(m_page);
    // The view's surface is a child that comes and goes with the renderer.
    m_web->installEventFilter(this);
    for (QWidget* child : m_web->findChildren<QWidget*>())
        child->installEventFilter(this);
    m_frame->setContent(m_web);
    // The frame starts at 180 pixels, without animation, until the first measurement arrives.
    m_frame->setTargetHeight(m_height.pixels(), false);

    connect(m_page, &MailBodyPage::linkClicked, this, &MailBodyView::openLink);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &MailBodyView::onLoading);
    connect(m_page, &QWebEnginePage::contentsSizeChanged, this, &MailBodyView::measure);
    // A body taller than its view scrolls inside it, as the frame asks.
    connect(m_frame, &MailBodyFrame::scrollWanted, this, &MailBodyView::scrollPage);
    connect(m_page, &QWebEnginePage::scrollPositionChanged, this,
            [this](const QPointF& at) { m_frame->setContentOffset(qRound(at.y())); });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                fail(QStringLiteral("Mail body renderer ended (status %1, exit code %2)")
                         .arg(int(status))
                         .arg(exitCode));
            });
    m_ready = true;
    showState();
    loadHtml();
}

void MailBodyView::setHtml(const QString& html) {
    // The same HTML is skipped only once its document exists. While it is still being prepared, or
    // after a failure, m_document is empty and the call goes on.
    if (html == m_html && !m_document.isEmpty())
        return;
    m_html = html;
    m_document.clear();
    // After a failure the HTML is only remembered, as there is no page left to show it.
    if (!m_failed)
        prepare(html);
}

void MailBodyView::prepare(const QString& html) {
    // Each call makes the earlier ones stale. If body A gets 1 and body B gets 2 before A is
    // ready, A's result finds 2 and is dropped, whichever finishes first.
    const quint64 generation = ++m_generation;
    QPointer<MailBodyView> self(this);
    startDetached(buildDocument(html,
                                [self, generation](QString document) {
                                    // The view may be gone by the time the document is ready, so
                                    // the pointer is tested before the member is read.
                                    if (!self || generation != self->m_generation)
                                        return;
                                    self->m_document = std::move(document);
                                    // The height of the previous body says nothing about this one,
                                    // so loadHtml starts again from 180.
                                    self->m_height.reset();
                                    self->loadHtml();
                                }),
                  QStringLiteral("Preparing a mail body"));
}

void MailBodyView::loadHtml() {
    if (!m_page || m_failed || m_document.isEmpty())
        return;
    withdrawDocument();
    m_frame->setTargetHeight(m_height.pixels(), false);
    // m_url has to be set before the load begins, since onLoading ignores signals for any other
    // address. The new address also makes pending script results and timers of the previous body
    // stale.
    m_url = MailBodyProfile::documents()->publish(m_document);
    m_page->loadDocument(m_url);
    m_loadTimeout.start(kLoadTimeoutMs);
}

void MailBodyView::onLoading(const QWebEngineLoadingInfo& info) {
    // Signals of a load that has been replaced carry the old address and must not stop the new
    // load's timer or fail the view.
    if (info.url() != m_url)
        return;
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        started();
    } else if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        // A load that replaced one still under way ends without a start of its own.
        if (m_loadTimeout.isActive())
            started();
        measure();
        Q_EMIT loaded();
    } else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
        fail(QStringLiteral("Mail body loading failed: ") + info.errorString());
    }
}

void MailBodyView::started() {
    // The engine has the document; its images may take their time, which is no failure.
    m_loadTimeout.stop();
    // Layout settles while the document and its images arrive.
    for (const int delay : {100, 500, 1500})
        QTimer::singleShot(delay, this, [this, url = m_url] {
            // Timers left from an earlier body find another address here and do nothing.
            if (url == m_url)
                measure();
        });
}

// Asks the page for its height and returns at once. The answer comes later through
// handleWebMessage and applyContentHeight, and is dropped if the view is gone or the address has
// changed by then.
void MailBodyView::measure() {
    if (!m_page || m_failed || m_url.isEmpty())
        return;
    QPointer<MailBodyView> self(this);
    m_page->runJavaScript(QString::fromLatin1(kMeasure), QWebEngineScript::ApplicationWorld,
                          [self, url = m_url](const QVariant& result) {
                              if (self && url == self->m_url)
                                  self->handleWebMessage(result.toString());
                          });
}

void MailBodyView::scrollPage(int y) {
    if (!m_page || m_failed)
        return;
    // The page's answer is where it went; its scroll signal does not come on every
    // graphics path.
    QPointer<MailBodyView> self(this);
    // The value of the last expression is the result, so the answer is the position reached and
    // not the one asked for. If 3352 was asked and the page stops at 3000, the content is placed
    // at 3000.
    m_page->runJavaScript(QStringLiteral("window.scrollTo(0, %1); window.scrollY").arg(y),
                          QWebEngineScript::ApplicationWorld,
                          [self, url = m_url](const QVariant& result) {
                              // A script that gives no number leaves the offset alone.
                              if (self && url == self->m_url && result.canConvert<double>())
                                  self->m_frame->setContentOffset(qRound(result.toDouble()));
                          });
}

void MailBodyView::handleWebMessage(const QString& message) {
    const MailBodyMessage read = MailBodyMessage::read(message);
    if (read.kind == MailBodyMessage::Kind::height)
        applyContentHeight(read.height);
    else if (read.kind == MailBodyMessage::Kind::link)
        openLink(read.url);
}

void MailBodyView::applyContentHeight(double height) {
    if (m_failed || !m_page)
        return;
    // This also ends a circle: a new frame height resizes the page, which can report a new
    // contents size and be measured again. The same height a second time changes nothing and stops
    // here.
    if (!m_height.apply(height))
        return;
    m_frame->setTargetHeight(m_height.pixels(), true);
    // Carries the final height, while the frame may still be on its way there.
    Q_EMIT contentHeightChanged(m_height.pixels());
}

void MailBodyView::openLink(const QUrl& url) {
    // Links from the page's clicks arrive unfiltered, so the scheme is checked here for both
    // sources; other addresses are dropped silently.
    if (MailBodyMessage::isOpenable(url))
        m_opener(url);
}

void MailBodyView::openWithSystem(const QUrl& url) {
    // The task does not refer to the view, so the launch goes on if the message is closed
    // meanwhile.
    startDetached(launch(url), QStringLiteral("Opening a mail link"));
}

void MailBodyView::fail(const QString& reason) {
    // The timeout, a failed load and the end of the renderer can follow one another; only the
    // first is logged and signalled.
    if (m_failed)
        return;
    if (!reason.isEmpty())
        qWarning().noquote() << reason;
    m_failed = true;
    m_loadTimeout.stop();
    withdrawDocument();
    showState();
    // The page and its renderer go; a later body gets a new view.
    if (m_web)
        m_web->deleteLater();
    if (m_page) {
        // fail() can run inside one of the page's own signals, so the deletion waits for the event
        // loop. Disconnecting keeps later signals of the dying page away from this view.
        m_page->disconnect(this);
        m_page->deleteLater();
    }
    // Sent last, so that a receiver finds the fallback already showing.
    Q_EMIT failed();
}

void MailBodyView::withdrawDocument() {
    if (m_url.isEmpty())
        return;
    if (MailBodySchemeHandler* documents = MailBodyProfile::documents())
        documents->withdraw(m_url);
    // Clearing the address makes a second call harmless and lets script answers still under way
    // fail their comparison.
    m_url.clear();
}

// Exactly one of the three is visible: the indicator before the page is ready, the frame after
// that, and the fallback once failed, whether ready or not.
void MailBodyView::showState() {
    m_loading->setVisible(!m_ready && !m_failed);
    m_fallback->setVisible(m_failed);
    m_frame->setVisible(m_ready && !m_failed);
}

bool MailBodyView::eventFilter(QObject* watched, QEvent* event) {
    // Wheel events go to the child that draws the page, so a surface that is added later needs the
    // filter as well.
    if (event->type() == QEvent::ChildAdded && watched == m_web) {
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->installEventFilter(this);
    } else if (event->type() == QEvent::Wheel && parentWidget()) {
        // The page never scrolls up or down by itself: the wheel moves the scroll area
        // around the message instead. A sideways wheel stays with a wide page, and a
        // zoom with the engine.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        // A delta of (0, -120) is passed on, while (120, 40) is mostly sideways and goes to the
        // page. At equal amounts the vertical direction wins.
        if (delta.y() != 0 && std::abs(delta.y()) >= std::abs(delta.x()) &&
            !(wheel->modifiers() & Qt::ControlModifier)) {
            // A wheel event that is sent goes to its receiver only, so each ancestor in
            // turn, until one takes it.
            const auto* from = static_cast<QWidget*>(watched);
            for (QWidget* ancestor = parentWidget(); ancestor;
                 ancestor = ancestor->parentWidget()) {
                // The position is mapped anew for each ancestor, as a receiver expects it in its
                // own coordinates.
                QWheelEvent forwarded(from->mapTo(ancestor, wheel->position()),
                                      wheel->globalPosition(), wheel->pixelDelta(), delta,
                                      wheel->buttons(), wheel->modifiers(), wheel->phase(),
                                      wheel->inverted(), wheel->source());
                // A new event starts out accepted, so without this an ancestor that leaves the
                // flag alone would seem to have taken it.
                forwarded.setAccepted(false);
                QCoreApplication::sendEvent(ancestor, &forwarded);
                if (forwarded.isAccepted() || ancestor->isWindow())
                    break;
            }
            // Consumed even when no ancestor took it, as the page would otherwise scroll inside
            // its view.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MailBodyView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Starting a running timer begins its 120 ms again, so dragging a window edge leads to one
    // measurement after the last change.
    if (m_ready && !m_failed)
        m_remeasure.start();
}

} // namespace brindle
