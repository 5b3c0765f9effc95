#pragma once

#include <QFuture>
#include <qcoro/qcorotask.h>

#include "mailbox/model/compose_request.h"
#include "mailbox/model/mail_list_item.h"

class QWidget;

namespace brindle {

class MailHomeScreen;

// The mail home that `context` lies in; none for a view outside it (a page of its own).
MailHomeScreen* findMailHomeScope(const QWidget* context);

// Opens a compose form: in the mail home above `context` when there is one, else as
// an overlay of its own. The future finishes when the form closes or is replaced.
QFuture<void> openComposeWindow(QWidget* context, ComposeRequest request = {});

// A row's click: a draft opens in compose, any other message in the message view.
QCoro::Task<> openMessageOrDraft(QWidget* context, MailListItem item);

} // namespace brindle
