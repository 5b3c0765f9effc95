#include "web_view_plugin.h"

#include <QCoreApplication>

namespace brindle::platform {

void WebViewPlugin::prepareApplication() {
    // Qt's web engine draws through OpenGL contexts shared with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void WebViewPlugin::registerWith(engine::PluginRegistrar* registrar) {
    registrar->addPlugin(std::make_unique<WebViewPlugin>());
}

} // namespace brindle::platform
