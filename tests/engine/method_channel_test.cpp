/*
 * Checks how channels of one name talk through a shared Messenger: a handler set on one answers
 * calls made on another, and always after the call has returned. A reply is a success, an error or
 * notImplemented; the last also covers a dropped responder, a name without a handler and a
 * messenger that is gone.
 */
#include <QCoreApplication>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include "engine/messenger.h"
#include "engine/method_channel.h"

using namespace brindle::engine;

namespace {

// waitFor() runs an event loop until the task ends, which lets the delayed delivery happen inside
// a plain test.
MethodReply invokeAndWait(const MethodChannel& channel, std::string method, CodecValue args = {}) {
    return QCoro::waitFor(channel.invoke(std::move(method), std::move(args)));
}

} // namespace

TEST(MethodChannel, CallsCrossAsEncodedMessagesAndAnswerLater) {
    Messenger messenger;
    MethodChannel program(&messenger, "brindle/test");
    MethodChannel app(&messenger, "brindle/test");
    bool handlerRan = false;
    program.setMethodCallHandler([&](const MethodCall& call, MethodChannel::Responder respond) {
        handlerRan = true;
        if (call.method == "echo")
            respond(MethodReply::success(call.arguments));
        else if (call.method == "fail")
            respond(MethodReply::error("bad", "refused"));
        // anything else: the responder is dropped unanswered
    });

    bool answered = false;
    app.invokeMethod("echo", 1, [&](MethodReply) { answered = true; });
    // Neither the handler nor the answer runs inside the caller's call.
    EXPECT_FALSE(handlerRan);
    EXPECT_FALSE(answered);

    const CodecValue args = CodecValue::Map{{"sender", "김하늘"}, {"playSound", true}};
    EXPECT_EQ(invokeAndWait(app, "echo", args).value, args);
    // The first echo was sent before the second, so its answer is in by the time the second has
    // been waited for.
    EXPECT_TRUE(answered);

    const MethodReply error = invokeAndWait(app, "fail");
    EXPECT_EQ(error.kind, MethodReply::Kind::error);
    EXPECT_THROW(error.valueOrThrow(), MethodCallError);
    EXPECT_EQ(invokeAndWait(app, "unknown").kind, MethodReply::Kind::notImplemented);

    MethodChannel nobody(&messenger, "brindle/nobody");
    EXPECT_EQ(invokeAndWait(nobody, "show").kind, MethodReply::Kind::notImplemented);
}

TEST(MethodChannel, CallsAfterTheMessengerIsGoneAreNotImplemented) {
    auto messenger = std::make_unique<Messenger>();
    MethodChannel channel(messenger.get(), "brindle/test");
    // The channel outlives its messenger here and must answer by itself, without touching the dead
    // object.
    messenger.reset();
    EXPECT_EQ(invokeAndWait(channel, "show").kind, MethodReply::Kind::notImplemented);
}
