#include "ui/page_stack.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedLayout>

#include "ui/overlay_route.h"

namespace brindle {

PageRoute::PageRoute(PageStack* stack, QWidget* page)
    : QObject(stack)
    , m_stack(stack)
    , m_page(page) {}

PageRoute* PageRoute::of(const QWidget* view) {
    for (const QWidget* widget = view; widget; widget = widget->parentWidget()) {
        auto* stack = qobject_cast<PageStack*>(widget->parentWidget());
        if (!stack)
            continue;
        for (PageRoute* route : stack->routes()) {
            if (route->page() == widget)
                return route;
        }
    }
    return nullptr;
}

bool PageRoute::isFirst() const {
    return !m_stack->routes().isEmpty() && m_stack->routes().first() == this;
}

bool PageRoute::isCurrent() const {
    return m_stack->currentRoute() == this;
}

bool PageRoute::canPop() const {
    return std::all_of(m_entries.begin(), m_entries.end(),
                       [](const PopEntry* entry) { return entry->canPop(); });
}

void PageRoute::addPopEntry(PopEntry* entry) {
    if (!m_entries.contains(entry))
        m_entries.append(entry);
}

void PageRoute::removePopEntry(PopEntry* entry) {
    m_entries.removeAll(entry);
}

void PageRoute::end(const QVariant& result) {
    if (m_ended)
        return;
    m_ended = true;
    m_entries.clear();
    Q_EMIT popped(result);
    deleteLater();
}

PageStack::PageStack(QWidget* firstPage, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("page-stack"));
    setFocusPolicy(Qt::ClickFocus);
    m_layout->setContentsMargins(0, 0, 0, 0);
    add(firstPage);
    // The mouse's back button: the widget under the pointer may take every button
    // (text fields do), so it is caught before it gets there.
    qApp->installEventFilter(this);
}

PageStack::~PageStack() {
    qApp->removeEventFilter(this);
}

PageStack* PageStack::of(const QWidget* view) {
    for (QWidget* widget = view ? view->parentWidget() : nullptr; widget;
         widget = widget->parentWidget()) {
        if (auto* stack = qobject_cast<PageStack*>(widget))
            return stack;
    }
    return nullptr;
}

PageRoute* PageStack::push(QWidget* page) {
    QWidget* focused = QApplication::focusWidget();
    PageRoute* route = add(page);
    route->m_focusBefore = focused;
    // The page's first field takes the keys, else the stack does, so back still works.
    QWidget* next = page;
    do {
        if ((next == page || page->isAncestorOf(next)) && (next->focusPolicy() & Qt::TabFocus) &&
            (next == page || next->isVisibleTo(page)) && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            return route;
        }
        next = next->nextInFocusChain();
    } while (next != page);
    setFocus(Qt::OtherFocusReason);
    return route;
}

PageRoute* PageStack::replace(QWidget* page, const QVariant& result) {
    PageRoute* top = currentRoute();
    if (!top || top->isFirst())
        return push(page);
    QPointer<QWidget> focusBefore = top->m_focusBefore;
    PageRoute* route = push(page);
    route->m_focusBefore = focusBefore;
    remove(top, result);
    return route;
}

bool PageStack::pop(const QVariant& result) {
    if (depth() <= 1)
        return false;
    PageRoute* top = m_routes.last();
    QPointer<QWidget> focusBefore = top->m_focusBefore;
    remove(top, result);
    if (focusBefore && focusBefore->isVisible())
        focusBefore->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
    return true;
}

bool PageStack::maybePop() {
    PageRoute* top = currentRoute();
    if (!top)
        return false;
    const QList<PopEntry*> entries = top->popEntries();
    if (!top->canPop()) {
        for (PopEntry* entry : entries)
            entry->popInvoked(false);
        return false;
    }
    // The first page has nowhere to go back to: the request ends here, unheard.
    if (top->isFirst())
        return false;
    pop();
    for (PopEntry* entry : entries)
        entry->popInvoked(true);
    return true;
}

bool PageStack::isBackKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back ||
           (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier);
}

void PageStack::keyPressEvent(QKeyEvent* event) {
    if (!isBackKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    maybePop();
}

bool PageStack::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::BackButton || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window())
        return false;
    // Only presses on this stack's pages; a popup over them closes itself.
    for (QWidget* above = widget; above && above != this; above = above->parentWidget()) {
        if (qobject_cast<OverlayRoute*>(above))
            return false;
    }
    if (widget != this && of(widget) != this)
        return false;
    maybePop();
    return true;
}

PageRoute* PageStack::add(QWidget* page) {
    auto* route = new PageRoute(this, page);
    m_routes.append(route);
    m_layout->addWidget(page);
    m_layout->setCurrentWidget(page);
    return route;
}

void PageStack::remove(PageRoute* route, const QVariant& result) {
    m_routes.removeAll(route);
    if (QWidget* page = route->page()) {
        m_layout->removeWidget(page);
        page->hide();
        // The page may be the one whose button asked for this.
        page->deleteLater();
    }
    if (PageRoute* top = currentRoute())
        m_layout->setCurrentWidget(top->page());
    route->end(result);
}

} // namespace brindle
