#include <gtest/gtest.h>

#include "base/email_address.h"

using namespace brindle;

TEST(EmailAddress, ValidShapes) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"a@b.co", true},
        {"a.b+c@sub.example.com", true},
        {"이름@회사.한국", true},
        {"a@b", false},
        {"a@@b.co", false},
        {"a b@c.co", false},
        {" a@b.co", false},
        {"@b.co", false},
        {"a@.co", false},
        {"a@b.", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidEmailAddress(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(EmailAddress, SplitsTypedAndPastedLists) {
    EXPECT_EQ(splitRecipientAddresses(QStringLiteral(" A@X.COM, b@y.com;\n\tc@z.com ,, a@x.com ")),
              QStringList({QStringLiteral("a@x.com"), QStringLiteral("b@y.com"),
                           QStringLiteral("c@z.com")}));
    EXPECT_EQ(splitRecipientAddresses(QStringLiteral("word")), QStringList{QStringLiteral("word")});
    EXPECT_TRUE(splitRecipientAddresses(QStringLiteral(" ;, \n")).isEmpty());
}

TEST(EmailAddress, SubmittableMailboxes) {
    const struct {
        const char* text;
        bool submittable;
    } cases[] = {
        {"a.b+c@sub.example.com", true},
        {"o'neil@x-y.example", true},
        {"이름@회사.한국", true},
        // Shapes that typing admits but SMTP cannot take unquoted.
        {"c<d@x.y", false},
        {"\"q\"@x.y", false},
        {"a(b)@x.y", false},
        {"a\\b@x.y", false},
        {"a..b@x.y", false},
        {".a@x.y", false},
        {"a@-x.y", false},
        {"a@x_y.z", false},
        {"a@x", false},
        {"a@b@x.y", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSubmittableMailbox(QString::fromUtf8(c.text)), c.submittable) << c.text;
}
