/*
 * Loads three images into an editor tied to a signed-in controller, against an emulator that
 * records requests. Two come from a second origin, one of them too large, and the third from the
 * web API's own. The recorded requests, the editor's image store and the HTML written back are
 * then compared.
 */
#include <QUrl>

#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "core/app_controller.h"
#include "rich_text_editor_fixture.h"
#include "support/emulator_session_fixture.h"

using namespace brindle;
using namespace brindle::test;

class RichTextRemoteImageTest : public EmulatorSessionFixture {
protected:
    void SetUp() override { openSession("editor"); }
};

// The editor fetches https images itself: with the session's token on the web API's
// origin only, and none above the size limit.
TEST_F(RichTextRemoteImageTest, FetchesHttpsImagesWithTheTokenOnlyForTheApi) {
    const QByteArray png = noisePng(12);
    const QString shown = QString::fromStdString(
        emulator.publishOnSecondOrigin(png, QStringLiteral("image/png"))["httpsUrl"]);
    // One byte above the limit, the smallest size to refuse.
    const QString large = QString::fromStdString(
        emulator.publishOnSecondOrigin(QByteArray(RichTextEditor::kMaxRemoteImageBytes + 1, 'x'),
                                       QStringLiteral("image/png"))["httpsUrl"]);
    const QString own = BuildSettings::apiBaseUrl() + QStringLiteral("/api/mailbox/signature");

    AppController controller;
    controller.sessionToken = token;
    EditorWindow window;
    // Comes before the load, since the fetches that it starts take the token from the controller.
    controller.provideTo(&window.window);
    window.load(
        QStringLiteral("<p><img src=\"%1\" width=\"12\"><img src=\"%2\"><img src=\"%3\"></p>")
            .arg(shown, large, own));

    ASSERT_TRUE(QTest::qWaitFor([&] { return window.editor->imageStore().findRemote(shown); }));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !emulator.secondOriginRequests(QUrl(large).path()).empty() &&
               !emulator.requests(QStringLiteral("/api/mailbox/signature"), token).empty();
    }));
    // A refused image leaves nothing in the store to wait for. Both requests have arrived by now,
    // and this pause gives a wrongly kept image time to appear before the check for null.
    QTest::qWait(200);
    EXPECT_EQ(window.editor->imageStore().findRemote(shown)->size(), QSize(12, 12));
    EXPECT_EQ(window.editor->imageStore().findRemote(large), nullptr);

    const Json seen = emulator.secondOriginRequests(QUrl(shown).path());
    // Stops the test here if the list is empty, as seen[0] needs an entry.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0]["headers"].contains("authorization"));
    EXPECT_EQ(emulator.requests(QStringLiteral("/api/mailbox/signature"), token).size(), 1u);
    // Fetched images keep their address in what the editor writes.
    EXPECT_EQ(window.editor->toHtml(),
              QStringLiteral("<p><img src=\"%1\" width=\"12\"><img src=\"%2\"><img src=\"%3\"></p>")
                  .arg(shown, large, own));
}
