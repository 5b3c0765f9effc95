/*
 * Decides where a compose form or a clicked message opens. A walk up the parent chain looks for an
 * enclosing home screen; openComposeWindow uses it when found and otherwise lays a ComposeScreen
 * over the top-level window. openMessageOrDraft loads a draft first and then takes that same path,
 * while other messages go to the mailbox state.
 */
#include "mailbox/views/mail_home_scope.h"

#include <memory>

#include <QPointer>
#include <QPromise>
#include <QWidget>

#include "compose/views/compose_screen.h"
#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_home_screen.h"
#include "ui/dialog_route.h"
#include "ui/overlay_route.h"

namespace brindle {

namespace {

constexpr int kTopBarHeight = 60;
constexpr int kBesideSidebar = 296;

// Outside the home the form opens over the window, below the top bar and, where the
// sidebar shows, beside it; a click outside does not close it.
QFuture<void> openComposeOverlay(QWidget* context, const ComposeRequest& request) {
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> future = done->future();
    QWidget* host = context ? context->window() : nullptr;
    // Without a window to host the form the caller gets a finished future, not one that would
    // never finish.
    if (!host) {
        done->finish();
        return future;
    }
    // The page's close callback needs the route, but the route is made from the page. This shared
    // slot starts empty and is filled once openDialogRoute returns.
    auto route = std::make_shared<QPointer<OverlayRoute>>();
    // Made under the window so that it finds the controller from the start.
    auto* page = new ComposeScreen(
        request,
        [route] {
            if (*route)
                (*route)->close();
        },
        host);
    *route = openDialogRoute(host, page, [](const QSize& window) {
        // A window 1000 wide gets a left margin of 296, one 600 wide gets 0; the top margin is 60
        // in both.
        return QMargins(window.width() >= MailHomeScreen::kMediumFrom ? kBesideSidebar : 0,
                        kTopBarHeight, 0, 0);
    });
    // Connected to both closed and destroyed, so it may run twice for one route; the check makes
    // the second run do nothing. destroyed covers a route deleted without being closed.
    auto finish = [done] {
        if (!done->future().isFinished())
            done->finish();
    };
    QObject::connect(*route, &OverlayRoute::closed, *route, finish);
    QObject::connect(*route, &QObject::destroyed, finish);
    return future;
}

} // namespace

MailHomeScreen* findMailHomeScope(const QWidget* context) {
    // Starts at the context itself and crosses window borders, so a dialog whose parent lies in
    // the home finds it too.
    for (const QWidget* widget = context; widget; widget = widget->parentWidget()) {
        if (auto* home = qobject_cast<MailHomeScreen*>(const_cast<QWidget*>(widget)))
            return home;
    }
    return nullptr;
}

QFuture<void> openComposeWindow(QWidget* context, ComposeRequest request) {
    if (MailHomeScreen* home = findMailHomeScope(context))
        return home->openCompose(std::move(request));
    return openComposeOverlay(context, request);
}

QCoro::Task<> openMessageOrDraft(QWidget* context, MailListItem item) {
    // The view may be deleted while the draft loads, so it is checked again after the wait.
    QPointer<QWidget> view(context);
    AppController* controller = AppController::of(context);
    if (!controller)
        co_return;
    MailboxState& mailbox = controller->state<MailboxState>();
    const bool inDrafts =
        mailbox.currentFolder && mailbox.currentFolder->kind == MailFolderKind::drafts;
    if (!inDrafts) {
        auto open = mailbox.openMessageBody(std::move(item));
        co_await std::move(open);
        co_return;
    }
    auto load = mailbox.loadDraft(std::move(item));
    const std::optional<MailListItem> draft = co_await std::move(load);
    if (!draft || !view)
        co_return;
    ComposeRequest request;
    request.draft = draft;
    openComposeWindow(view, std::move(request));
}

} // namespace brindle
