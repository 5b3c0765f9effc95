/*
 * Checks the frame around the sign-in pages: how it divides its width and height, what scrolls,
 * and where its legal links lead. Most tests build a FrameFixture, give it a size and then look up
 * parts by object name to read their geometry. The links are tried both with an injected opener
 * and with the default route over an engine channel. The last test covers the small message,
 * section and button widgets on their own.
 */
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/engine_view.h"
#include "engine/method_channel.h"
#include "i18n/translated_text.h"
#include "signin/auth_brand_header.h"
#include "signin/auth_brand_pane.h"
#include "signin/auth_form_section.h"
#include "signin/auth_legal_footer.h"
#include "signin/auth_links.h"
#include "signin/auth_message_box.h"
#include "signin/auth_page_frame.h"
#include "signin/auth_page_panes.h"
#include "signin/login_visual.h"
#include "support/scoped_environment.h"

using namespace brindle;

namespace {

// A frame whose legal links open nothing but this list.
struct FrameFixture {
    // The opener captures this, so a fixture must stay where it was built and not be copied or
    // moved.
    explicit FrameFixture(QWidget* body = new QWidget) {
        frame = new AuthPageFrame(QStringLiteral("아이디 찾기"), QStringLiteral("설명"), body,
                                  [this](const QUrl& url) { opened.append(url); });
    }
    // The frame has no parent, so it is deleted here, while the list its opener writes to still
    // exists.
    ~FrameFixture() { delete frame; }

    void resize(int width, int height) {
        frame->resize(width, height);
        frame->show();
        // Lets the layout settle before a test reads any geometry.
        QCoreApplication::processEvents();
    }
    template <typename Widget = QWidget>
    Widget* part(const char* name) const {
        return frame->findChild<Widget*>(QString::fromLatin1(name));
    }

    AuthPageFrame* frame = nullptr;
    QList<QUrl> opened;
};

} // namespace

TEST(AuthPageFrame, TheBrandPaneStandsBesideTheFormFrom1024AndTheGlowBelow) {
    FrameFixture page;
    // 1023 and 1024 are the two sides of the switch. The same frame then goes from 1600 down to
    // 600, so the brand pane must also disappear again.
    for (const auto& [width, wide] : {std::pair{1023, false}, std::pair{1024, true},
                                      std::pair{1600, true}, std::pair{600, false}}) {
        page.resize(width, 760);
        auto* form = page.part("auth-page-form-pane");
        EXPECT_EQ(page.part("auth-page-brand-pane")->isVisible(), wide) << width;
        EXPECT_EQ(page.part("auth-backdrop-glow")->isVisible(), !wide) << width;
        // In the wide layout the form gets half: 512 of 1024, 800 of 1600.
        EXPECT_EQ(form->width(), wide ? width / 2 : width) << width;
        // The form never grows past 408, however wide its pane.
        EXPECT_LE(page.part("auth-page-title")->parentWidget()->width(),
                  AuthPagePanes::kContentWidth)
            << width;
    }
}

TEST(AuthPageFrame, TheVisualTakesItsShareOfThePaneHeightWithinItsBounds) {
    // The rows meet the lower bound, the share and the upper bound. 329 is 47 % of 700; the same
    // share would give 188 of 400 and 470 of 1000, which become 250 and 440.
    for (const auto& [paneHeight, visual] :
         {std::pair{400, 250}, std::pair{700, 329}, std::pair{1000, 440}}) {
        EXPECT_EQ(LoginVisual::heightFor(paneHeight), visual) << paneHeight;
        FrameFixture page;
        // 1200 is wide enough for the brand pane, which holds the visual, to be shown.
        page.resize(1200, paneHeight);
        auto* shown = page.part<LoginVisual>("login-visual");
        EXPECT_EQ(shown->height(), visual) << paneHeight;
        EXPECT_TRUE(shown->hasPicture());
        EXPECT_LE(shown->width(), LoginVisual::kWidth);
    }
}

TEST(AuthPageFrame, ALongBodyScrollsBetweenTheHeaderAndTheFooter) {
    auto* body = new QWidget;
    body->setMinimumHeight(1400);
    FrameFixture page(body);
    page.resize(800, 600);
    auto* header = page.part<AuthBrandHeader>("auth-brand-header");
    auto* footer = page.part<AuthLegalFooter>("auth-legal-footer");
    auto* middle = page.frame->panes()->middleArea();
    // Without a scroll range the move below would do nothing, and the unchanged positions would
    // prove nothing.
    ASSERT_GT(middle->verticalScrollBar()->maximum(), 0);
    // Mapped to the frame and not to the parent, so a header or footer carried along by the
    // scrolling would show a different position.
    const QPoint headerAt = header->mapTo(page.frame, QPoint());
    const QPoint footerAt = footer->mapTo(page.frame, QPoint());
    middle->verticalScrollBar()->setValue(middle->verticalScrollBar()->maximum());
    EXPECT_EQ(header->mapTo(page.frame, QPoint()), headerAt);
    EXPECT_EQ(footer->mapTo(page.frame, QPoint()), footerAt);
    EXPECT_GT(footerAt.y() + footer->height(), 560) << "the footer stays at the bottom";
}

TEST(AuthLegalFooter, TheLinksOpenTheTermsAndPrivacyPagesOfThePublicSite) {
    // Set before the frame exists and declared first, so the variable holds for the page's whole
    // life.
    const test::ScopedEnvironment site("BRINDLE_PUBLIC_SITE_URL", "https://site.brindle.test:8443");
    FrameFixture page;
    page.resize(800, 600);
    QTest::mouseClick(page.part<AuthFooterLink>("auth-legal-terms"), Qt::LeftButton);
    // The second link is opened by keyboard, so the list below covers both ways, in the order they
    // were used.
    page.part<AuthFooterLink>("auth-legal-privacy")->setFocus();
    QTest::keyClick(page.part<AuthFooterLink>("auth-legal-privacy"), Qt::Key_Return);
    EXPECT_EQ(page.opened, (QList<QUrl>{QUrl("https://site.brindle.test:8443/terms"),
                                        QUrl("https://site.brindle.test:8443/privacy")}));
}

TEST(AuthLegalFooter, ByDefaultTheAddressGoesToTheSystemThroughTheUrlLauncher) {
    using namespace brindle::engine;
    QWidget window;
    Engine engine(new EngineView(&window));
    // The test answers on the launcher's channel itself, so no browser opens.
    MethodChannel launcher(engine.messenger(), "brindle/url_launcher");
    QStringList launched;
    launcher.setMethodCallHandler([&](const MethodCall& call, MethodChannel::Responder respond) {
        // A call to any other method is recorded as an empty string, which makes the comparison
        // below fail instead of passing unnoticed.
        launched.append(call.method == "launch"
                            ? QString::fromStdString(call.arguments.toMap().at("url").toText())
                            : QString());
        // The system's refusal is not looked at.
        respond(MethodReply::success(false));
    });
    // Built without an opener, unlike the footer in the fixture, so the click takes the default
    // route.
    AuthLegalFooter footer;
    footer.show();
    QTest::mouseClick(footer.privacyLink(), Qt::LeftButton);
    // The call may arrive only after the click has returned, so the event loop runs until it does.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !launched.isEmpty(); }));
    EXPECT_EQ(launched, QStringList{AuthLegalFooter::privacyUrl().toString()});
    EXPECT_TRUE(footer.isVisible());
}

TEST(AuthSmallViews, OutcomesHelpersAndTextButtonsShowWhatTheyAreGiven) {
    AuthMessageBox box(QStringLiteral("메일을 보냈습니다."), false);
    EXPECT_FALSE(box.isError());
    EXPECT_TRUE(box.styleSheet().contains(QStringLiteral("#2D8153")));
    // The same box changes from success to error, so its colour has to be replaced along with its
    // text.
    box.setMessage(QStringLiteral("요청을 처리하지 못했습니다."), true);
    EXPECT_EQ(box.text(), QStringLiteral("요청을 처리하지 못했습니다."));
    EXPECT_TRUE(box.styleSheet().contains(QStringLiteral("#E24A4A")));
    EXPECT_TRUE(AuthErrorBox(QStringLiteral("오류")).isError());

    AuthFormSection bare(QStringLiteral("도메인"), new QWidget);
    // Without a helper text there is no label at all, not an empty one that would take up space.
    EXPECT_FALSE(bare.findChild<TranslatedText*>(QStringLiteral("auth-form-section-helper")));
    AuthFormSection helped(QStringLiteral("도메인"), new QWidget, new QWidget,
                           QStringLiteral("구매한 도메인을 입력하세요."));
    auto* helper = helped.findChild<TranslatedText*>(QStringLiteral("auth-form-section-helper"));
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->maxLines(), 2);
    EXPECT_EQ(helper->overflow(), TranslatedText::Overflow::ellipsis);

    // Declared before the button, whose callback holds a reference to it.
    int presses = 0;
    AuthCompactTextButton button(QStringLiteral("재전송"), [&] { ++presses; });
    button.show();
    EXPECT_GE(button.height(), 24);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::RightButton);
    // Two clicks but one press: the right button does not trigger the callback.
    EXPECT_EQ(presses, 1);
}
