#include "ui/suggestion_popup.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "ui/kit_style.h"

namespace brindle {

namespace {

constexpr int kRowHeight = 36;

} // namespace

SuggestionPopup::SuggestionPopup(QLineEdit* anchor, const QIcon& rowIcon)
    : QWidget(anchor)
    , m_anchor(anchor)
    , m_list(new QListWidget(this))
    , m_icon(rowIcon) {
    setObjectName(QStringLiteral("suggestion-popup"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#suggestion-popup{background:white;border:1px solid %1;"
                                 "border-radius:10px;}")
                      .arg(KitStyle::outline().name()));
    m_list->setObjectName(QStringLiteral("suggestion-popup-list"));
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(true);
    m_list->setIconSize(QSize(18, 18));
    m_list->setFont(KitStyle::font(13));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(
        QStringLiteral("QListWidget{background:transparent;outline:0;}"
                       "QListWidget::item{padding:0 6px;border-radius:6px;color:%1;}"
                       "QListWidget::item:selected{background:%2;color:%1;}"
                       "QListWidget::item:hover{background:%3;}")
            .arg(KitStyle::text().name(), KitStyle::selectedFill().name(),
                 KitStyle::hoverFill().name()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT chosen(item->text()); });
    anchor->installEventFilter(this);
    hide();
}

void SuggestionPopup::setOffers(const QStringList& offers) {
    if (offers == m_offers && isVisible() == !offers.isEmpty())
        return;
    m_offers = offers;
    m_list->clear();
    for (const QString& offer : offers) {
        auto* item = new QListWidgetItem(m_icon, offer, m_list);
        item->setSizeHint(QSize(0, kRowHeight));
        item->setToolTip(offer);
    }
    if (offers.isEmpty()) {
        hide();
        return;
    }
    m_list->setCurrentRow(0);
    // A child of the window rather than a window of its own, so that the input keeps
    // the focus; the window is known only once the input sits in one.
    QWidget* host = m_anchor->window();
    if (parentWidget() != host) {
        if (parentWidget() && parentWidget() != m_anchor)
            parentWidget()->removeEventFilter(this);
        setParent(host);
        host->installEventFilter(this);
    }
    place();
    show();
    raise();
}

QString SuggestionPopup::highlighted() const {
    if (!isVisible() || !m_list->currentItem())
        return {};
    return m_list->currentItem()->text();
}

void SuggestionPopup::submit() {
    const QString offer = highlighted();
    if (!offer.isEmpty())
        Q_EMIT chosen(offer);
}

void SuggestionPopup::dismiss() {
    setOffers({});
}

void SuggestionPopup::place() {
    const QPoint below = m_anchor->mapTo(parentWidget(), QPoint(0, m_anchor->height() + 4));
    const int width = std::clamp(m_anchor->width(), kMinWidth, kMaxWidth);
    const int height = std::min(kMaxHeight, static_cast<int>(m_offers.size()) * kRowHeight + 10);
    // Kept inside the window, flipped above the input when there is no room below.
    const QRect room = parentWidget()->rect();
    int x = std::clamp(below.x(), 0, std::max(0, room.width() - width));
    int y = below.y();
    if (y + height > room.height())
        y = std::max(0, below.y() - m_anchor->height() - 8 - height);
    setGeometry(x, y, width, height);
}

bool SuggestionPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_anchor && event->type() == QEvent::KeyPress && isVisible()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = m_list->currentRow();
        const int last = m_list->count() - 1;
        switch (key->key()) {
        case Qt::Key_Down:
            m_list->setCurrentRow(row >= last ? 0 : row + 1);
            return true;
        case Qt::Key_Up:
            m_list->setCurrentRow(row <= 0 ? last : row - 1);
            return true;
        case Qt::Key_Escape:
            dismiss();
            return true;
        default:
            break;
        }
    } else if (watched == m_anchor && event->type() == QEvent::Hide) {
        dismiss();
    } else if (watched == m_anchor && isVisible() &&
               (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // The input wraps to a new line as chips come and go.
        place();
    } else if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brindle
