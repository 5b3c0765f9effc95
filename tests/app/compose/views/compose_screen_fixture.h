/*
 * Sets up a compose screen for tests in a plain root widget, with its own controller and a
 * scripted file picker. open() comes first, since the screen is null before it and resize() and
 * body() use it. It returns once the form has its initial content, after which tests act on the
 * widgets and read closes.
 */
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "account/account_state.h"
#include "compose/editor/rich_text_editor.h"
#include "compose/views/compose_screen.h"
#include "core/app_controller.h"
#include "ui/app_theme.h"

namespace brindle::test {

// A compose screen under a root that provides a controller, with a file picker that
// returns what the test hands it.
struct ComposeScene {
    // Declared before root, so that root and the screen inside it are destroyed first.
    AppController controller;
    QWidget root;
    ComposeScreen* screen = nullptr;
    int closes = 0;
    // Read when the picker is asked, not when the form opens, so a test can set it after open().
    // An empty list is an empty pick, not a cancelled one.
    QList<PickedFile> nextPick;

    ComposeScene() {
        controller.initDefaults();
        controller.provideTo(&root);
        AppTheme::apply(&root);
    }

    ~ComposeScene() { controller.dispose(); }

    AccountState& account() { return controller.state<AccountState>(); }

    ComposeScreen* open(ComposeRequest request = {}, QSize size = {900, 800},
                        bool withClose = true) {
        std::function<void()> close;
        if (withClose)
            close = [this] { ++closes; };
        screen = new ComposeScreen(std::move(request), close, &root);
        bool done = false;
        QObject::connect(screen, &ComposeScreen::prefilled, screen, [&done] { done = true; });
        screen->setFilePicker(
            [this](QWidget*, bool, qint64,
                   PickFileKind) -> QCoro::Task<std::optional<QList<PickedFile>>> {
                co_return nextPick;
            });
        resize(size);
        root.show();
        // Waits for the form to take its initial content.
        EXPECT_TRUE(QTest::qWaitFor([&done] { return done; }, 3000));
        // The slot writes to the local variable done, which is gone after the return.
        QObject::disconnect(screen, &ComposeScreen::prefilled, screen, nullptr);
        return screen;
    }

    void resize(QSize size) {
        root.resize(size);
        // root has no layout, so the screen must be sized by hand along with it.
        screen->setGeometry(QRect(QPoint(0, 0), size));
        QCoreApplication::processEvents();
    }

    template <typename T = QWidget>
    T* find(const QString& key) const {
        return root.findChild<T*>(key);
    }

    QString body() const { return screen->editor()->toPlainText(); }

    // With BRINDLE_COMPOSE_SHOTS set, writes the root there to be looked at.
    void shoot(const QString& name) {
        const QString folder = qEnvironmentVariable("BRINDLE_COMPOSE_SHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(250);
        root.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
};

} // namespace brindle::test
