#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QStackedLayout;

namespace brindle {

class PageStack;

// One who has a say in whether its page may be popped, and hears how a back request
// ended. The guard of a top-level screen is one.
class PopEntry {
public:
    virtual ~PopEntry() = default;
    virtual bool canPop() const = 0;
    virtual void popInvoked(bool didPop) = 0;
};

// A page of a PageStack. It ends once, when it is popped or replaced: `popped` carries
// the result, empty when the page was left by back. Routes still open when the stack
// goes end without a word.
class PageRoute : public QObject {
    Q_OBJECT

public:
    // The route of the page that holds `view`, or none.
    static PageRoute* of(const QWidget* view);

    QWidget* page() const { return m_page; }
    PageStack* stack() const { return m_stack; }
    bool isFirst() const;
    bool isCurrent() const;
    // True unless an entry refuses.
    bool canPop() const;

    void addPopEntry(PopEntry* entry);
    void removePopEntry(PopEntry* entry);
    QList<PopEntry*> popEntries() const { return m_entries; }

Q_SIGNALS:
    void popped(const QVariant& result);

private:
    friend class PageStack;
    PageRoute(PageStack* stack, QWidget* page);
    void end(const QVariant& result);

    PageStack* m_stack;
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_focusBefore;
    QList<PopEntry*> m_entries;
    bool m_ended = false;
};

// The app's navigator: full pages over one another, the first at the bottom and only
// the top one shown. Back (Esc, Alt+Left, the mouse's back button) is maybePop: the
// top page goes when its entries allow it and it is not the first; a refused request
// is told to the entries, which may do something else with it.
class PageStack : public QWidget {
    Q_OBJECT

public:
    explicit PageStack(QWidget* firstPage, QWidget* parent = nullptr);
    ~PageStack() override;

    // The stack nearest above `view`, or none.
    static PageStack* of(const QWidget* view);

    // Shows `page` above the others; the stack owns it from now on.
    PageRoute* push(QWidget* page);
    // Shows `page` in place of the top page, which ends with `result`; the first page
    // cannot be replaced, so then it is pushed.
    PageRoute* replace(QWidget* page, const QVariant& result = {});
    // Removes the top page with its result; false when only the first is left.
    bool pop(const QVariant& result = {});
    // The back request. True when the top page went.
    bool maybePop();

    int depth() const { return static_cast<int>(m_routes.size()); }
    PageRoute* currentRoute() const { return m_routes.isEmpty() ? nullptr : m_routes.last(); }
    QList<PageRoute*> routes() const { return m_routes; }

    static bool isBackKey(const QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PageRoute* add(QWidget* page);
    void remove(PageRoute* route, const QVariant& result);

    QStackedLayout* m_layout;
    QList<PageRoute*> m_routes;
};

} // namespace brindle
