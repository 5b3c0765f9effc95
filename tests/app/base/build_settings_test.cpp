#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "support/scoped_environment.h"

using namespace brindle;

TEST(BuildSettings, VersionIsTheProductVersion) {
    EXPECT_EQ(BuildSettings::versionText(), QStringLiteral("1.0.29+32"));
}

TEST(BuildSettings, TestBuildTakesPortsFromTheEnvironment) {
    const brindle::test::ScopedEnvironment port("BRINDLE_IMAP_PORT", "12993");
    EXPECT_EQ(BuildSettings::imapPort(), 12993);
    for (const char* invalid : {"not-a-port", "0", "70000"}) {
        qputenv("BRINDLE_IMAP_PORT", invalid);
        EXPECT_EQ(BuildSettings::imapPort(), 993) << invalid;
    }
    qunsetenv("BRINDLE_IMAP_PORT");
    EXPECT_EQ(BuildSettings::imapPort(), 993);
}
