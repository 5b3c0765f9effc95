/*
 * Opens a web or mail address with the system's handler and replies whether that worked.
 */
#include "url_launcher_plugin.h"

#include <QDesktopServices>
#include <QUrl>

namespace brindle::platform {

namespace {

bool launchable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // A mailto address has no host; its recipient is the path, so "mailto:?subject=x" is refused.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace

void UrlLauncherPlugin::handleCall(const engine::MethodCall& call,
                                   engine::MethodChannel::Responder respond) {
    if (call.method != "launch") {
        respond(engine::MethodReply::notImplemented());
        return;
    }
    const QUrl url(textArgument(call.arguments, "url"), QUrl::StrictMode);
    // The checks run left to right, so a refused address never reaches openUrl. Refusal and a
    // failed launch both answer false.
    const bool launched = url.isValid() && launchable(url) && QDesktopServices::openUrl(url);
    respond(engine::MethodReply::success(launched));
}

} // namespace brindle::platform
