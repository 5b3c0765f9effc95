#pragma once

#include <optional>

#include "engine/messenger.h"
#include "engine/method_codec.h"
#include "notify/new_mail_notifier.h"
#include "support/run_task.h"

namespace brindle::test {

// The popup's side of the notifier's channel: it records each "show" and says it showed
// it. The process's one notifier is started on this messenger the first time.
struct NotificationPopupRecorder {
    brindle::engine::Messenger messenger;
    std::optional<brindle::engine::MethodCall> lastShow;
    int shows = 0;

    NotificationPopupRecorder() {
        using namespace brindle::engine;
        runTask(NewMailNotifier::instance().initialize(&messenger));
        messenger.setMessageHandler("brindle/windows_notification_popup",
                                    [this](const Bytes& message, Messenger::Reply reply) {
                                        lastShow = MethodCodec::decodeMethodCall(message);
                                        ++shows;
                                        reply(MethodCodec::encodeReply(MethodReply::success(true)));
                                    });
    }
};

} // namespace brindle::test
