/*
 * Runs the built program as a child process and judges it by its exit code. The failure cases copy
 * it into a temporary folder with or without an app library beside it, while the display case
 * starts it in place, finds its window with xdotool and has a Python script close that window.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/harness.h"

namespace {

// The program in a folder of its own, with `library` (or nothing) as its app.
QString installProgram(const QTemporaryDir& folder, const QString& library) {
    const QString program = folder.filePath(QStringLiteral("brindle"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(BRINDLE_PROGRAM), program));
    // The data folder is made even without a library, so the first case lacks the library and
    // nothing else.
    QDir(folder.path()).mkdir(QStringLiteral("data"));
    if (!library.isEmpty()) {
        EXPECT_TRUE(QFile::copy(library, folder.filePath(QStringLiteral("data/app.so"))));
    }
    return program;
}

// Returns -1 after a crash, so a crash cannot pass for the exit code 1 that the failure cases
// expect. If the 20 seconds run out, the QProcess destructor kills the child.
int runToEnd(const QString& program, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {});
    EXPECT_TRUE(process.waitForFinished(20000)) << program.toStdString();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

TEST(Program, ExitsWithOneWhenTheAppOrItsRootViewCannotBeCreated) {
    struct Case {
        const char* name;
        bool withLibrary;
        const char* mode;
    };
    const std::vector<Case> cases = {
        {"no app library", false, ""},
        {"the app refuses to start", true, "refuse"},
        {"the app's start fails later", true, "fail"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh folder, because QFile::copy does not overwrite an existing file.
        QTemporaryDir folder;
        const QString program = installProgram(
            folder, c.withLibrary ? QStringLiteral(BRINDLE_FAKE_APP_LIBRARY) : QString());
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("BRINDLE_FAKE_APP_MODE"), QString::fromLatin1(c.mode));
        EXPECT_EQ(runToEnd(program, environment), 1) << c.name;
    }
}

TEST(Program, ShowsItsWindowOnADisplayAndExitsWithZeroWhenItIsClosed) {
    const QString display = brindle::test::harnessValue("BRINDLE_TEST_X_DISPLAY");
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    QProcess brindle;
    brindle.setProcessEnvironment(environment);
    brindle.start(QStringLiteral(BRINDLE_PROGRAM), {});
    ASSERT_TRUE(brindle.waitForStarted());

    QProcess search;
    search.setProcessEnvironment(environment);
    // With --sync xdotool itself waits for a matching window, so no polling loop is needed here.
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--sync"),
                  QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                  QString::number(brindle.processId()), QStringLiteral("--name"),
                  QStringLiteral("^Brindle$")});
    ASSERT_TRUE(search.waitForFinished(30000));
    // xdotool prints one window id per line. Splitting empty output still gives one empty string,
    // so first() is valid and the next assertion reports the failure.
    const QString window = QString::fromUtf8(search.readAllStandardOutput()).split(u'\n').first();
    ASSERT_FALSE(window.isEmpty()) << brindle.readAllStandardError().toStdString();

    QProcess close;
    close.setProcessEnvironment(environment);
    close.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(BRINDLE_CLOSE_WINDOW_SCRIPT), window});
    ASSERT_TRUE(close.waitForFinished(10000));
    ASSERT_TRUE(brindle.waitForFinished(20000));
    EXPECT_EQ(brindle.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(brindle.exitCode(), 0) << brindle.readAllStandardError().toStdString();
}
