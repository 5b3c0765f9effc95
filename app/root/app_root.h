#pragma once

#include <memory>

#include <QString>
#include <QWidget>

#include "core/app_controller.h"

namespace brindle {

class PageStack;
class RootViewSwitch;

// The root of the app's views: it holds the one AppController for everything below
// it, gives the tree the theme, the title and the locale of the display language,
// and shows the root view switch. A change of language sets the new locale, which Qt
// hands down to every view so that each retranslates itself in place; it becomes the
// default locale too, which the app's windows (dialogs, pop-ups, menus) follow.
class AppRoot : public QWidget {
    Q_OBJECT

public:
    static constexpr char kTitle[] = "Brindle";
    static const QStringList& supportedLanguages();

    explicit AppRoot(AppController::RestoreGate restoreGate = {}, QWidget* parent = nullptr);
    ~AppRoot() override;

    AppController* controller() const { return m_controller.get(); }
    RootViewSwitch* viewSwitch() const { return m_switch; }
    PageStack* pages() const { return m_pages; }

private:
    void followLanguage();

    std::unique_ptr<AppController> m_controller;
    RootViewSwitch* m_switch = nullptr;
    PageStack* m_pages = nullptr;
    QString m_language;
};

// The app's root view, as the start-up runs it.
std::unique_ptr<AppRoot> buildAppRoot(AppController::RestoreGate restoreGate = {});

} // namespace brindle
