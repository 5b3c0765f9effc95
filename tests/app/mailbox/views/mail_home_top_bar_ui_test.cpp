/*
 * Checks the top bar of a mail home: its account menu, the controls shown at each width, refresh,
 * search and the guide link. Tests change the account or mailbox state and notify, then read the
 * widgets, or act on the widgets and read the state. Widgets are mostly looked up by object name,
 * so those names are part of what the tests rely on.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "account/account_state.h"
#include "base/build_settings.h"
#include "core/app_controller.h"
#include "i18n/translated_text.h"
#include "mail_home_view_fixture.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/account_menu.h"
#include "mailbox/views/app_logo.h"
#include "mailbox/views/mail_home_screen.h"
#include "mailbox/views/mail_top_bar.h"
#include "ui/popover_card.h"

using namespace brindle;

namespace {

// The bar inside a home for an account without a display name.
class MailTopBarTest : public test::MailHomeViewTest {
protected:
    // The address is set before the home is made, so the bar finds it on its first read and no
    // notify is needed. The bar belongs to the home; this is only a borrowed pointer.
    MailTopBarTest() {
        account().accountAddress = QStringLiteral("jiwoo.park@brindle.test");
        makeHome();
        bar = home->topBar();
    }

    AccountState& account() { return controller.state<AccountState>(); }

    // Looks under the root by object name. A missing widget is recorded as a failure and null is
    // returned, because the ASSERT macros can't be used in a function that returns a value.
    template <typename Widget>
    Widget* part(const char* name) {
        auto* found = root.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    // The menu's selectable entries in order, by value.
    QStringList openMenuEntries() {
        AccountMenu* menu = bar->accountMenu();
        menu->click();
        EXPECT_TRUE(menu->isMenuOpen());
        QStringList values;
        if (!menu->menu())
            return values;
        for (auto* entry : menu->menu()->findChildren<QAbstractButton*>()) {
            // The prefix is 13 characters long, so "account-menu-app" gives "app". Only buttons
            // are searched, which leaves out the header label although its name has the same
            // prefix.
            if (entry->objectName().startsWith(QStringLiteral("account-menu-")))
                values.append(entry->objectName().mid(13));
        }
        return values;
    }

    MailTopBar* bar = nullptr;
};

} // namespace

TEST_F(MailTopBarTest, TheMenuOffersTheManagementSectionsOnlyWithTheRight) {
    const QStringList seven{"update",       "account",  "app",   "assistant",
                            "integrations", "language", "logout"};
    EXPECT_EQ(openMenuEntries(), seven);
    // Choosing an entry closes the menu and opens the console there.
    bar->accountMenu()->menu()->findChild<QAbstractButton*>("account-menu-app")->click();
    EXPECT_FALSE(bar->accountMenu()->isMenuOpen());
    EXPECT_EQ(home->settingsSection(), SettingsSection::app);

    // The right comes from the overview data, and the menu picks it up after the notify without
    // the home being rebuilt.
    account().accountOverview = Json{{"canManageBilling", true}};
    account().notify();
    QStringList nine = seven;
    // Index 6 is where logout stands, so domain pushes it to 7 and members then pushes it to 8.
    // Logout stays last.
    nine.insert(6, QStringLiteral("domain"));
    nine.insert(7, QStringLiteral("members"));
    EXPECT_EQ(openMenuEntries(), nine);
    // Calls the selection handler directly, which must lead to the same console as a click on the
    // entry.
    bar->accountMenu()->onSelected(QStringLiteral("members"));
    EXPECT_EQ(home->settingsSection(), SettingsSection::members);
    EXPECT_EQ(AccountMenu::entryValues(true), nine);
}

TEST_F(MailTopBarTest, AnEmptyDisplayNameShowsTheProductAndTheAddressLocalPart) {
    AccountMenu* menu = bar->accountMenu();
    EXPECT_EQ(menu->shownName(), QStringLiteral("Brindle"));
    menu->click();
    auto* header = menu->menu()->findChild<QLabel*>(QStringLiteral("account-menu-header-name"));
    ASSERT_TRUE(header);
    // The header takes the part of the address before the @ sign, while the closed menu shows a
    // different fallback for the same empty name.
    EXPECT_EQ(header->text(), QStringLiteral("jiwoo.park"));
    EXPECT_EQ(header->textFormat(), Qt::PlainText);

    account().displayName = QStringLiteral("박지우");
    account().notify();
    EXPECT_EQ(menu->shownName(), QStringLiteral("박지우"));
}

TEST_F(MailTopBarTest, EachWidthShowsItsControls) {
    auto* search = part<QLineEdit>("mail-top-bar-search");
    auto* searchOpen = part<QToolButton>("mail-top-bar-search-open");
    auto* drawer = part<QToolButton>("mail-top-bar-drawer");
    auto* refresh = part<QToolButton>("mail-top-bar-refresh");
    auto* settingsLabel = bar->accountMenu()->findChild<TranslatedText*>();
    // Crossing 720 swaps the search field and refresh for the search and drawer buttons and lowers
    // the account menu from 44 to 36. The logo is reduced to its icon only in the medium row. The
    // settings label shows from 480 up to 719, so 479 is narrow without it.
    const struct {
        int width;
        bool narrow;
        bool logoIconOnly;
        int accountHeight;
        bool settingsLabelShown;
    } cases[] = {
        {1400, false, false, 44, false}, {1119, false, true, 44, false},
        {719, true, false, 36, true},    {480, true, false, 36, true},
        {479, true, false, 36, false},
    };
    for (const auto& [width, narrow, iconOnly, accountHeight, labelShown] : cases) {
        SCOPED_TRACE(width);
        resizeTo(width);
        EXPECT_EQ(search->isVisible(), !narrow);
        EXPECT_EQ(refresh->isVisible(), !narrow);
        EXPECT_EQ(searchOpen->isVisible(), narrow);
        EXPECT_EQ(drawer->isVisible(), narrow);
        EXPECT_EQ(bar->logo()->isIconOnly(), iconOnly);
        EXPECT_EQ(bar->accountMenu()->height(), accountHeight);
        EXPECT_EQ(settingsLabel->isVisible(), labelShown);
        // True only for the 479 row: without its label the account menu shrinks to a square.
        if (narrow && !labelShown) {
            EXPECT_EQ(bar->accountMenu()->size(), QSize(36, 36));
        }
        EXPECT_LE(search->width(), MailTopBar::kMaxSearchWidth);
    }
}

TEST_F(MailTopBarTest, RefreshWaitsForTheLoadAndTheSearchFieldDrivesTheControllersSearch) {
    auto* refresh = part<QToolButton>("mail-top-bar-refresh");
    mailbox().mailboxLoading = true;
    mailbox().notify();
    EXPECT_FALSE(refresh->isEnabled());
    mailbox().mailboxLoading = false;
    mailbox().notify();
    EXPECT_TRUE(refresh->isEnabled());

    auto* search = part<QLineEdit>("mail-top-bar-search");
    search->setFocus();
    QTest::keyClicks(search, "report");
    EXPECT_EQ(mailbox().searchQuery, QStringLiteral("report"));
    // The other direction: the test sends no notify here, so the setter itself has to bring the
    // change to the field.
    mailbox().setSearchQuery(QString());
    EXPECT_TRUE(search->text().isEmpty()) << "a cleared search clears the field";
}

TEST_F(MailTopBarTest, TheGuideOpensThePublicSitesGuidePage) {
    QList<QUrl> opened;
    // The opener records the address instead of starting a browser. It holds a reference to the
    // local list, so the list must still exist when the button is clicked.
    bar->setUrlOpener([&opened](const QUrl& url) { opened.append(url); });
    part<QToolButton>("mail-top-bar-guide")->click();
    // Stops the test if nothing was opened, since first() must not be called on an empty list.
    ASSERT_EQ(opened.size(), 1);
    QUrl expected(BuildSettings::publicSiteUrl());
    EXPECT_EQ(opened.first().host(), expected.host());
    EXPECT_EQ(opened.first().port(), expected.port());
    // A trailing slash is dropped before joining: a path of "/" becomes empty and gives "/guide",
    // not "//guide".
    QString sitePath = expected.path();
    if (sitePath.endsWith(u'/'))
        sitePath.chop(1);
    EXPECT_EQ(opened.first().path(), sitePath + QStringLiteral("/guide"));
}
