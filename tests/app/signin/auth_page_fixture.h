#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/emulator_session_fixture.h"
#include "ui/page_stack.h"

namespace brindle::test {

// A page of the sign-in flow pushed above a bare first page, talking to the emulator.
class AuthPageFixture : public EmulatorSessionFixture {
protected:
    AuthPageFixture() {
        stack = new PageStack(new QWidget, &root);
        resize(900, 900);
        root.show();
    }

    void resize(int width, int height) {
        root.resize(width, height);
        stack->resize(width, height);
        QCoreApplication::processEvents();
    }

    template <typename Page>
    Page* open(Page* page) {
        stack->push(page);
        QCoreApplication::processEvents();
        return page;
    }

    template <typename Widget = QWidget>
    Widget* part(const char* name) const {
        QWidget* page = stack->currentRoute()->page();
        auto* found = page->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    static QString uniqueAddress(const QString& prefix) {
        return prefix + u'-' + QUuid::createUuid().toString(QUuid::Id128).left(10) +
               QStringLiteral("@example.com");
    }

    // The bodies that arrived on the path for the address under `key`, oldest first.
    std::vector<Json> bodiesAbout(const QString& path, const char* key, const QString& address) {
        std::vector<Json> found;
        for (const Json& request : emulator.requests(path)) {
            const Json body = Json::parse(request["body"].get<std::string>(), nullptr, false);
            if (body.is_object() && body.contains(key) && body[key].is_string() &&
                QString::fromStdString(body[key].get<std::string>()).toLower() == address.toLower())
                found.push_back(body);
        }
        return found;
    }

    // Hangul and other text as key events that carry it, as a keyboard would.
    static void type(QWidget* field, const QString& text) {
        field->setFocus();
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(field, &press);
        }
    }

    QWidget root;
    PageStack* stack = nullptr;
};

} // namespace brindle::test
