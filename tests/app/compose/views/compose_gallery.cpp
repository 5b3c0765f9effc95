// A test-only window with the compose form, to look at it:
//   compose_gallery --language ko --width 900 [--height 800] [--reply]
//                   [--host home|dialog|alone] [--out shot.png]
// Without --out it stays open.
#include <QApplication>
#include <QCommandLineParser>
#include <QTest>
#include <QVBoxLayout>

#include "account/account_state.h"
#include "compose/views/compose_screen.h"
#include "core/app_controller.h"
#include "mailbox/views/mail_home_scope.h"
#include "mailbox/views/mail_home_screen.h"
#include "ui/app_theme.h"

using namespace brindle;

namespace {

MailListItem question() {
    MailListItem item;
    item.id = QStringLiteral("31");
    item.senderName = QStringLiteral("김하나");
    item.senderAddress = QStringLiteral("hana.kim@example.com");
    item.subject = QStringLiteral("다음 주 회의 일정");
    item.to = {QStringLiteral("me@brindle.test"), QStringLiteral("lee@example.com")};
    // recipients is a field of its own beside to, so it has to be filled as well.
    item.recipients = item.to;
    item.plainText =
        QStringLiteral("안녕하세요,\n\n다음 주 화요일 오후 2시에 회의를 잡으려고 합니다.\n"
                       "가능하신지 알려주세요.\n\n감사합니다.");
    return item;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"language", "display language", "code", "ko"},
                       {"width", "window width", "px", "900"},
                       {"height", "window height", "px", "800"},
                       {"reply", "a reply with its quote and the signature"},
                       {"host", "home, dialog or alone", "host", "alone"},
                       {"out", "screenshot file", "png"}});
    parser.process(app);

    // Declared before the window and so destroyed after it: the widgets never outlive the
    // controller provided to them.
    AppController controller;
    controller.initDefaults();
    // The account's address and signature are in place before any form is created below.
    AccountState& account = controller.state<AccountState>();
    account.accountAddress = QStringLiteral("me@brindle.test");
    account.signature.enabled = true;
    account.signature.html = QStringLiteral("<p><b>김민지</b> | 브랜드팀<br>02-1234-5678</p>");

    QWidget window;
    AppTheme::apply(&window);
    window.setLocale(QLocale(parser.value("language")));
    controller.provideTo(&window);
    window.resize(parser.value("width").toInt(), parser.value("height").toInt());
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);

    ComposeRequest request;
    // Without --reply the request stays at its defaults, with no source message.
    if (parser.isSet("reply")) {
        request.source = question();
        request.mode = ComposeMode::replyAll;
    }
    const QString host = parser.value("host");
    // Any value other than home or dialog falls through to the bare screen. The first two hosts
    // show the window before they open the form, so it opens over a page that already has its
    // size.
    if (host == QLatin1String("home")) {
        auto* home = new MailHomeScreen;
        layout->addWidget(home);
        window.show();
        home->openCompose(request);
    } else if (host == QLatin1String("dialog")) {
        auto* page = new QWidget;
        page->setStyleSheet(QStringLiteral("background:#f6f7fb;"));
        layout->addWidget(page);
        window.show();
        openComposeWindow(page, request);
    } else {
        // The empty braces stand for the close callback, so closing has nothing to call in this
        // host.
        layout->addWidget(new ComposeScreen(request, {}, &window));
        window.show();
    }
    if (parser.isSet("out")) {
        // qWait() keeps the event loop running, which gives the form time to load and paint before
        // the grab. The program then ends without entering exec().
        QTest::qWait(600);
        window.grab().save(parser.value("out"));
        return 0;
    }
    return app.exec();
}
