#include "mailbox/views/mail_home_scope.h"

#include <QPromise>

namespace brindle {

QFuture<void> openComposeWindow(QWidget*, ComposeRequest) {
    QPromise<void> done;
    done.finish();
    return done.future();
}

QCoro::Task<> openMessageOrDraft(QWidget*, MailListItem) {
    co_return;
}

} // namespace brindle
