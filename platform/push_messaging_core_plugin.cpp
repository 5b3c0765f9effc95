/*
 * Answers every call as not implemented, without looking at its method or arguments.
 */
#include "push_messaging_core_plugin.h"

namespace brindle::platform {

void PushMessagingCorePlugin::handleCall(const engine::MethodCall&,
                                         engine::MethodChannel::Responder respond) {
    respond(engine::MethodReply::notImplemented());
}

} // namespace brindle::platform
