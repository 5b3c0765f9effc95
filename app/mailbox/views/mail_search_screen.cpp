/*
 * Shows a search page over the current window and opens results from it. Typing or a mailbox
 * notice leads to the same rebuild, which fills the rows from what the mailbox holds and, when the
 * field and the mailbox's query differ, queues one write of the field's text to the mailbox.
 * Closing empties the mailbox's query and emits the signal that closes the route, and the route's
 * closing in turn finishes the coroutine that opened the page.
 */
#include "mailbox/views/mail_search_screen.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

#include "base/detached_task.h"
#include "core/app_controller.h"
#include "i18n/translate.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_home_scope.h"
#include "ui/app_theme.h"
#include "ui/icon.h"
#include "ui/kit_style.h"
#include "ui/overlay_route.h"

namespace brindle {

namespace {

constexpr int kTopBarHeight = 60;
constexpr int kRowHeight = 64;

// The form in which queries are compared: " Invoice" and "invoice" are the same search, so a
// change of case or outer spaces alone is not sent on.
QString sameSearch(const QString& text) {
    return text.trimmed().toLower();
}

QToolButton* iconButton(Glyph glyph, const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(iconFor(glyph, KitStyle::secondaryText()));
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(40, 40);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // The radius is half the 40 pixel side, which makes the hover fill a circle.
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 20px; background: transparent; }"
                       " QToolButton:hover { background: #F5F8FD; }"));
    return button;
}

} // namespace

// One result: the subject over the sender and the preview, each cut to one line, and a
// thin divider under it. Rows are kept and refilled as the results change.
class MailSearchResultRow : public QAbstractButton {
public:
    explicit MailSearchResultRow(QWidget* parent)
        : QAbstractButton(parent) {
        setObjectName(QStringLiteral("mail-search-result"));
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the row when the pointer enters or leaves; paintEvent() reads
        // underMouse() and would otherwise show a stale fill.
        setAttribute(Qt::WA_Hover);
        setFixedHeight(kRowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    const MailListItem& item() const { return m_item; }
    void setItem(const MailListItem& item, bool divider) {
        m_item = item;
        m_divider = divider;
        // The row paints its own text and never sets the button's, so assistive tools need the two
        // lines given here.
        setAccessibleName(subjectLine() + QLatin1Char('\n') + senderLine());
        update();
    }
    QString subjectLine() const { return m_item.subject; }
    QString senderLine() const {
        // simplified() folds line breaks and runs of spaces in the preview, so the text stays on
        // one line before it is cut.
        const QString sender =
            m_item.senderName.isEmpty() ? m_item.senderAddress : m_item.senderName;
        return sender + QStringLiteral(" · ") + m_item.preview.simplified();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (underMouse())
            painter.fillRect(rect(), KitStyle::hoverFill());
        const QRect inner = rect().adjusted(20, 11, -20, -11);
        const QFont subjectFont = KitStyle::font(15, m_item.seen ? QFont::Normal : QFont::DemiBold);
        const QFont senderFont = KitStyle::font(13);
        // A 64 pixel row less 11 at each end leaves 42, so each line gets 21; the lower box takes
        // what is left over should the height be odd.
        const int half = inner.height() / 2;
        painter.setFont(subjectFont);
        painter.setPen(KitStyle::text());
        const QRect subjectBox(inner.left(), inner.top(), inner.width(), half);
        painter.drawText(subjectBox, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(subjectFont)
                             .elidedText(subjectLine(), Qt::ElideRight, subjectBox.width()));
        painter.setFont(senderFont);
        painter.setPen(KitStyle::mutedText());
        const QRect senderBox(inner.left(), inner.top() + half, inner.width(),
                              inner.height() - half);
        painter.drawText(
            senderBox, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(senderFont).elidedText(senderLine(), Qt::ElideRight, senderBox.width()));
        // Painted last, so it lies over the hover fill, and across the full width, not just the
        // padded part.
        if (m_divider)
            painter.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::divider());
    }

private:
    MailListItem m_item;
    bool m_divider = false;
};

// Returns at once, with nothing opened, when `context` leads to no controller. `context` is not
// used after the wait, so it may go away while the page is open.
QCoro::Task<> openMailSearch(QWidget* context) {
    AppController* controller = AppController::of(context);
    if (!controller)
        co_return;
    auto* route = new OverlayRoute(context->window());
    route->setObjectName(QStringLiteral("mail-search-route"));
    route->setTransition(200, QEasingCurve::OutCubic);
    // A child of the route, so the pointer held by the page layout below lives as long as the
    // route does.
    auto* screen = new MailSearchScreen(*controller, route);
    route->setPageLayout([screen](OverlayRoute& shown) { screen->setGeometry(shown.rect()); });
    QObject::connect(screen, &MailSearchScreen::closeRequested, route, [route] { route->close(); });
    screen->show();
    route->open();
    screen->queryField()->setFocus(Qt::OtherFocusReason);
    co_await qCoro(route, &OverlayRoute::closed);
}

// The rows layout starts as null and is set once its list widget exists, so nothing may call
// rebuild() before the end of this body.
MailSearchScreen::MailSearchScreen(AppController& controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(&controller)
    , m_mailbox(controller.state<MailboxState>())
    , m_close(iconButton(Glyph::close, "mail-search-close", this))
    , m_query(new QLineEdit(this))
    , m_clear(iconButton(Glyph::clear, "mail-search-clear", this))
    , m_centred(new QLabel(this))
    , m_scroll(new QScrollArea(this))
    , m_rowsLayout(nullptr) {
    setObjectName(QStringLiteral("mail-search-screen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#mail-search-screen { background: #FFFFFF; }"));
    // The page lies outside the home: what opens from it finds the controller here.
    controller.provideTo(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("mail-search-bar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral(
        "#mail-search-bar { background: #FFFFFF; border-bottom: 1px solid #DDE6F2; }"));
    bar->setFixedHeight(kTopBarHeight);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 8, 0);
    barRow->setSpacing(4);
    m_query->setObjectName(QStringLiteral("mail-search-query"));
    m_query->setFont(KitStyle::font(16));
    m_query->setFrame(false);
    m_query->setStyleSheet(
        QStringLiteral("QLineEdit { border: none; background: transparent; padding: 0 4px; }"));
    barRow->addWidget(m_close);
    barRow->addWidget(m_query, 1);
    barRow->addWidget(m_clear);
    column->addWidget(bar);

    m_centred->setObjectName(QStringLiteral("mail-search-message"));
    m_centred->setTextFormat(Qt::PlainText);
    m_centred->setAlignment(Qt::AlignCenter);
    m_centred->setWordWrap(true);
    m_centred->setFont(KitStyle::font(14));
    m_centred->setStyleSheet(QStringLiteral("color: #71819A; padding: 24px;"));
    // The message and the list have the same stretch, but buildResults() shows just one of them,
    // which then takes all the space under the bar.
    column->addWidget(m_centred, 1);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("mail-search-results"));
    m_rowsLayout = new QVBoxLayout(list);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // Keeps a few results at the top rather than spread over the height. New rows must be inserted
    // before this stretch.
    m_rowsLayout->addStretch(1);
    m_scroll->setObjectName(QStringLiteral("mail-search-scroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(list);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, #mail-search-results { background: "
                                           "#FFFFFF; }"));
    column->addWidget(m_scroll, 1);

    connect(m_close, &QToolButton::clicked, this, &MailSearchScreen::closeSearch);
    // Clearing takes the same path as typing: the emptied field emits textChanged, which rebuilds
    // the page and queues the empty query.
    connect(m_clear, &QToolButton::clicked, m_query, &QLineEdit::clear);
    connect(m_query, &QLineEdit::textChanged, this, &MailSearchScreen::rebuild);
    connect(&m_mailbox, &MailboxState::changed, this, &MailSearchScreen::rebuild);
    retranslate();
    rebuild();
}

void MailSearchScreen::closeSearch() {
    // The page stays on show while it leaves: its query must not come back.
    m_closing = true;
    // A notice from this call may rebuild the page while the field still holds its text. "invoice"
    // then differs from the empty query, and only the flag set above stops it from being written
    // back.
    m_mailbox.setSearchQuery(QString());
    Q_EMIT closeRequested();
}

// `message` is a copy, because the row it came from may be refilled with another result while this
// waits.
QCoro::Task<> MailSearchScreen::openResult(MailListItem message) {
    QPointer<MailSearchScreen> self(this);
    QCoro::Task<> opening = openMessageOrDraft(this, std::move(message));
    co_await std::move(opening);
    // The page may have been destroyed or closed during the wait. Closing it again would empty the
    // mailbox's search once more, and with it a query set since. The pointer is tested first, as
    // isVisible() needs a living page.
    if (!self || !isVisible())
        co_return;
    closeSearch();
}

void MailSearchScreen::rebuild() {
    buildActions();
    buildResults();
}

void MailSearchScreen::buildActions() {
    // Spaces count here: a field with nothing else still offers the clear button, though
    // buildResults() treats it as empty.
    m_clear->setVisible(!m_query->text().isEmpty());
}

// Shows what the mailbox holds at this moment. A new query is written only after this returns, so
// its results arrive with a later notice, through another call.
void MailSearchScreen::buildResults() {
    // Typing here drives the mailbox's search, debounce included; once this build is done,
    // so that the state's notice does not land inside it.
    if (!m_closing && !m_syncQueued &&
        sameSearch(m_query->text()) != sameSearch(m_mailbox.searchQuery)) {
        // One write serves all the changes made before the event loop runs again: "a" followed by
        // "ab" queues a single timer, which reads the field when it fires and sends "ab".
        m_syncQueued = true;
        // With `this` as its context the timer is dropped if the page is destroyed first. Both
        // conditions are tested anew, since the page may have begun to close or the two queries
        // may have come to agree.
        QTimer::singleShot(0, this, [this] {
            m_syncQueued = false;
            if (!m_closing && sameSearch(m_query->text()) != sameSearch(m_mailbox.searchQuery))
                m_mailbox.setSearchQuery(m_query->text());
        });
    }
    // An empty query gives an empty list without asking the mailbox, so the page opens on the
    // prompt and not on messages nobody searched for.
    const QList<MailListItem> visible =
        m_query->text().trimmed().isEmpty() ? QList<MailListItem>() : m_mailbox.visibleMessages();
    if (m_query->text().trimmed().isEmpty())
        m_centred->setText(QStringLiteral("보낸 사람, 제목 또는 내용을 검색하세요."));
    else if (visible.isEmpty())
        m_centred->setText(QStringLiteral("검색 결과가 없습니다."));
    // With results the label keeps its last text, which does no harm while it is hidden.
    m_centred->setVisible(visible.isEmpty());
    m_scroll->setVisible(!visible.isEmpty());
    while (m_rows.size() < visible.size()) {
        auto* row = new MailSearchResultRow(m_scroll->widget());
        // The item is read from the row at the click, not captured here, so a refilled row opens
        // what it shows now and needs no new connection.
        connect(row, &QAbstractButton::clicked, this, [this, row] {
            startDetached(openResult(row->item()), QStringLiteral("Mail search result open"));
        });
        // The row count is also the index of the stretch: with 3 rows it sits at 3, the new row
        // takes that place and the stretch moves to 4.
        m_rowsLayout->insertWidget(int(m_rows.size()), row);
        m_rows.append(row);
    }
    // Goes over all kept rows, not just the results. With 5 rows and 3 results, rows 0 to 2 are
    // refilled, row 2 loses its divider as the last one, and rows 3 and 4 are hidden.
    for (qsizetype index = 0; index < m_rows.size(); ++index) {
        MailSearchResultRow* row = m_rows[index];
        const bool shown = index < visible.size();
        if (shown)
            row->setItem(visible[index], index + 1 < visible.size());
        row->setVisible(shown);
    }
}

// Tooltips are stored as finished strings, so they must be set again after a change of language or
// locale.
void MailSearchScreen::retranslate() {
    m_close->setToolTip(translate(this, QStringLiteral("검색 닫기")));
    m_clear->setToolTip(translate(this, QStringLiteral("검색어 지우기")));
}

void MailSearchScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace brindle
