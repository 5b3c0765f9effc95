#include "mailbox/views/mail_search_screen.h"

namespace brindle {

QCoro::Task<> openMailSearch(QWidget*) {
    co_return;
}

} // namespace brindle
