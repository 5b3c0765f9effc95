/*
 * Checks that commandLineArguments() drops the program name, keeps the order, and leaves an empty
 * string in the place of invalid text.
 */
#include <gtest/gtest.h>

#include "command_line.h"

TEST(CommandLine, ArgumentsReachTheAppUnchangedAndInvalidTextBecomesEmpty) {
    const char* argv[] = {
        "/opt/brindle/brindle", "--mailbox", "받은메일함", "\xff\xfe", "-platform", "xcb", nullptr};
    const auto arguments = commandLineArguments(6, argv);
    const std::vector<std::string> expected = {"--mailbox", "받은메일함", "", "-platform", "xcb"};
    EXPECT_EQ(arguments, expected);
    EXPECT_TRUE(commandLineArguments(1, argv).empty());
}
