/*
 * Turns the mailbox's page and page count into a row of buttons laid out by hand. follow()
 * rebuilds the row from the page list, then place() measures and positions it; a resize runs
 * place() alone. A click goes to the mailbox through goToPage(), which leaves m_page as it is
 * until the next follow(). Gaps have no widget: place() records their rectangles and paintEvent()
 * draws the dots.
 */
#include "mailbox/views/mail_list_pager.h"

#include <QPainter>

#include "base/detached_task.h"
#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_list_pager_page.h"
#include "ui/app_theme.h"
#include "ui/kit_style.h"
#include "ui/page_list.h"

namespace brindle {

namespace {

constexpr int kSpacing = 8;
constexpr int kGapWidth = 24;
constexpr int kGapHeight = 32;
constexpr int kSideMargin = 8;

} // namespace

MailListPager::MailListPager(QWidget* parent)
    : QWidget(parent)
    , m_previous(new MailListPagerArrow(QStringLiteral("이전 페이지"), Glyph::previousPage, this))
    , m_next(new MailListPagerArrow(QStringLiteral("다음 페이지"), Glyph::nextPage, this)) {
    setObjectName(QStringLiteral("mail-list-pager"));
    setFixedHeight(kHeight);
    setAutoFillBackground(false);
    m_previous->setObjectName(QStringLiteral("mail-list-pager-previous"));
    m_next->setObjectName(QStringLiteral("mail-list-pager-next"));
    // m_page is read at the click, so the step starts from the page last followed. The range is
    // kept by follow(), which disables an arrow that has nowhere to go.
    connect(m_previous, &QAbstractButton::clicked, this, [this] { goToPage(m_page - 1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { goToPage(m_page + 1); });
}

QList<MailListPagerPage*> MailListPager::shownPages() const {
    return m_row;
}

void MailListPager::follow(const MailboxState& mailbox) {
    m_page = mailbox.page;
    const bool idle = !mailbox.mailboxLoading;
    m_previous->setEnabled(mailbox.page >= 2 && idle);
    m_next->setEnabled(mailbox.hasNextPage() && idle);
    m_row.clear();
    QHash<int, MailListPagerPage*> kept;
    for (const PageListEntry& entry : buildPageList(mailbox.page, mailbox.pageCount())) {
        if (entry.isGap()) {
            m_row.append(nullptr);
            continue;
        }
        // Buttons used again move from m_pages to kept, so what is left in m_pages has dropped out
        // of the row and is deleted below.
        MailListPagerPage* button = m_pages.take(entry.page);
        if (!button) {
            button = new MailListPagerPage(entry.page, this);
            connect(button, &QAbstractButton::clicked, this,
                    [this, page = entry.page] { goToPage(page); });
        }
        // Set before show(): a new button is still hidden here and takes its look at once, while a
        // visible one eases.
        button->setCurrent(entry.page == mailbox.page);
        button->setEnabled(idle);
        button->show();
        kept.insert(entry.page, button);
        m_row.append(button);
    }
    qDeleteAll(m_pages);
    m_pages = kept;
    place();
}

void MailListPager::goToPage(int page) {
    if (AppController* controller = AppController::of(this))
        startDetached(controller->state<MailboxState>().goToPage(page),
                      QStringLiteral("Page change"));
}

void MailListPager::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void MailListPager::place() {
    // The natural row first, then one scale for all of it.
    int natural = 0;
    const auto add = [&natural](int width) { natural += (natural > 0 ? kSpacing : 0) + width; };
    // sizeHint() includes the scale, so it goes back to 1 before measuring; otherwise the last
    // pass would shrink the natural width.
    m_previous->setScale(1);
    m_next->setScale(1);
    add(m_previous->sizeHint().width());
    for (MailListPagerPage* page : std::as_const(m_row)) {
        if (page)
            page->setScale(1);
        add(page ? page->sizeHint().width() : kGapWidth);
    }
    add(m_next->sizeHint().width());
    // At least 1, so that a very narrow pager still gives a positive scale.
    const int room = std::max(1, width() - 2 * kSideMargin);
    // Seven buttons 32 wide with six spacings of 8 make 272; in a pager 200 wide the room is 184,
    // so the scale is about 0.68 and the row starts at x = 8.
    m_scale = natural > room ? qreal(room) / natural : 1.0;

    qreal x = (width() - natural * m_scale) / 2;
    const auto put = [&](QWidget* widget, QSize size) {
        const int y = (height() - size.height()) / 2;
        widget->setGeometry(qRound(x), y, size.width(), size.height());
        x += size.width() + kSpacing * m_scale;
    };
    m_gaps.clear();
    m_previous->setScale(m_scale);
    put(m_previous, m_previous->sizeHint());
    for (MailListPagerPage* page : std::as_const(m_row)) {
        if (page) {
            page->setScale(m_scale);
            put(page, page->sizeHint());
        } else {
            const QSize gap(qRound(kGapWidth * m_scale), qRound(kGapHeight * m_scale));
            m_gaps.append(QRect(QPoint(qRound(x), (height() - gap.height()) / 2), gap));
            x += gap.width() + kSpacing * m_scale;
        }
    }
    m_next->setScale(m_scale);
    put(m_next, m_next->sizeHint());
    // The dots belong to this widget's own painting, so moved gaps need a repaint here.
    update();
}

void MailListPager::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, 0, width(), 1), AppTheme::divider());
    painter.setPen(KitStyle::mutedText());
    painter.setFont(KitStyle::font(14 * m_scale, QFont::Medium));
    for (const QRect& gap : std::as_const(m_gaps))
        painter.drawText(gap, Qt::AlignCenter, QStringLiteral("…"));
}

} // namespace brindle
