/*
 * Checks how addresses and paths are joined to the service's base address and when the bearer
 * token may go with them. An http or https address with a host is kept as it is; other text is
 * appended to the base, so it cannot choose its own host or scheme.
 */
#include <gtest/gtest.h>

#include "api/api_client.h"
#include "api/service_url.h"

using namespace brindle;

namespace {
// The port is written out because it is part of the origin: the same host without it means port
// 443.
const QString kBase = QStringLiteral("https://api.brindle.test:8443");
}

TEST(ServiceUrl, OnlyHttpAddressesWithAHostPassThrough) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"api/files/1", "https://api.brindle.test:8443/api/files/1"},
        {"/api/files/1?x=1", "https://api.brindle.test:8443/api/files/1?x=1"},
        {"https://cdn.brindle.test/card.png", "https://cdn.brindle.test/card.png"},
        {"http://cdn.brindle.test/card.png", "http://cdn.brindle.test/card.png"},
        {"//other.host/x", "https://api.brindle.test:8443//other.host/x"},
        {"@other.host/x", "https://api.brindle.test:8443/@other.host/x"},
        {"javascript:alert(1)", "https://api.brindle.test:8443/javascript:alert(1)"},
        {"file:///etc/passwd", "https://api.brindle.test:8443/file:///etc/passwd"},
    };
    for (const auto& c : cases) {
        // Ordinary relative resolution would let "//other.host/x" replace the host and
        // "javascript:" replace the scheme. Joining as text keeps both inside the path.
        const QUrl resolved = resolveServiceUrl(QString::fromUtf8(c.text), kBase);
        EXPECT_EQ(resolved.toString(), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(ServiceUrl, TheTokenGoesOnlyToTheServiceOrigin) {
    const QString token = QStringLiteral("t0k3n");
    EXPECT_EQ(bearerHeader(token).value("Authorization"), "Bearer t0k3n");
    // An empty token still produces the header, with nothing after "Bearer ".
    EXPECT_EQ(bearerHeader({}).value("Authorization"), "Bearer ");
    EXPECT_EQ(bearerHeaderFor(QUrl(kBase + "/api/files/1"), token, kBase), bearerHeader(token));
    // These differ from the base in scheme, port, host and host ending in turn. The last one
    // begins with the service's host name, so a prefix comparison would wrongly accept it.
    for (const char* other :
         {"http://api.brindle.test:8443/api/files/1", "https://api.brindle.test/api/files/1",
          "https://cdn.brindle.test:8443/card.png", "https://api.brindle.test.evil:8443/"})
        EXPECT_TRUE(bearerHeaderFor(QUrl(other), token, kBase).isEmpty()) << other;
}

TEST(ServiceUrl, PathsAreJoinedAsText) {
    const ApiClient client(kBase);
    EXPECT_EQ(client.uri("/api/mailbox?folder=all&pageSize=10").toString(),
              kBase + "/api/mailbox?folder=all&pageSize=10");
    // The inserted slash matters: without it the base would become the user part of the address
    // and other.host the host.
    EXPECT_EQ(client.uri("@other.host/x").host(), "api.brindle.test");
    EXPECT_EQ(encodePathSegment(QStringLiteral("a/b #c")), "a%2Fb%20%23c");
    // A path that already has a query is extended with "&", and the "&" inside the value is
    // escaped so that it does not start a new parameter.
    EXPECT_EQ(withQuery("/api/mailbox?page=1", {{"folder", "a&b"}}),
              "/api/mailbox?page=1&folder=a%26b");
}
