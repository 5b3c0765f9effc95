// A test-only window with the mail list pane over a realistic page, to look at it:
//   mail_list_gallery --language ko --width 1400 [--height 900] [--compact] [--loading]
//                     [--empty] [--menu sort|size] [--out shot.png]
// Without --out it stays open.
#include <QApplication>
#include <QCommandLineParser>
#include <QTest>
#include <QVBoxLayout>

#include "core/app_controller.h"
#include "mail_list_fixture.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_list_pane.h"
#include "mailbox/views/mail_menu_button.h"
#include "ui/app_theme.h"

using namespace brindle;

// Sets up the application, the window and the pane, fills the mailbox state by hand, and then
// either saves a picture or runs the event loop until the window is closed. The theme, the locale
// and the controller are put on the window before the pane is added to it.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    // Entries with a value name take an argument, and their fourth string is the default. Those
    // with just a name and a description are plain switches.
    parser.addOptions({{"language", "display language", "code", "ko"},
                       {"width", "window width", "px", "1400"},
                       {"height", "window height", "px", "900"},
                       {"compact", "the narrow layout"},
                       {"loading", "the first page still loading"},
                       {"empty", "a folder without mail"},
                       {"menu", "the menu to open: sort or size", "menu"},
                       {"out", "screenshot file", "png"}});
    parser.process(app);

    AppController controller;
    controller.initDefaults();
    QWidget window;
    AppTheme::apply(&window);
    window.setLocale(QLocale(parser.value("language")));
    controller.provideTo(&window);
    window.resize(parser.value("width").toInt(), parser.value("height").toInt());
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pane = new MailListPane;
    pane->setCompact(parser.isSet("compact"));
    layout->addWidget(pane);

    MailboxState& mailbox = controller.state<MailboxState>();
    mailbox.folders = {test::listFolder("INBOX", "받은메일함", MailFolderKind::inbox, 120, 14)};
    mailbox.currentFolder = mailbox.folders.first();
    // Both switches leave the list empty. What tells them apart is mailboxLoading, set just below.
    if (!parser.isSet("empty") && !parser.isSet("loading"))
        mailbox.messages = test::sampleMailPage(50, 71);
    mailbox.mailboxLoading = parser.isSet("loading");
    mailbox.page = 2;
    // The sample page runs from 120 down to 71, so this selects its second row.
    mailbox.selectedIds = {QStringLiteral("119")};
    window.show();
    // The fields above were written directly, so the views have to be told of the change.
    mailbox.notify();

    if (parser.isSet("menu")) {
        // Any value other than sort opens the page size menu.
        const QString key = parser.value("menu") == QLatin1String("sort")
                                ? QStringLiteral("mail-sort-menu")
                                : QStringLiteral("mail-page-size-menu");
        // More than one button can carry the same object name, as the header and the action bar
        // each have controls. The visible one is opened, which is why this comes after show().
        for (auto* menu : pane->findChildren<MailMenuButton*>(key)) {
            if (menu->isVisible())
                menu->openPopover();
        }
    }
    if (parser.isSet("out")) {
        QApplication::processEvents();
        // Keeps the event loop running for a moment, so that layout, painting and an opening menu
        // can settle before the picture is taken.
        QTest::qWait(400);
        window.grab().save(parser.value("out"));
        return 0;
    }
    return app.exec();
}
