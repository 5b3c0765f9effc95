/*
 * Reads, writes and deletes secrets through QtKeychain jobs. handleCall checks the arguments and
 * picks the job; runJob configures it, starts it and answers later from its finished signal. The
 * responder moves along with the job, so a call is answered either by the argument checks or by
 * the job's outcome.
 */
#include "protected_storage_plugin.h"

#include <qt6keychain/keychain.h>

namespace brindle::platform {

namespace {

using engine::CodecValue;
using engine::MethodReply;

// Entries are looked up by this name together with their key, so changing it would make the ones
// already stored unreachable.
const QString kServiceName = QStringLiteral("Brindle");

// Starts the job and answers from its outcome; the job deletes itself afterwards.
template <typename Job, typename OnSuccess>
void runJob(Job* job, const std::string& key, engine::MethodChannel::Responder respond,
            OnSuccess onSuccess) {
    job->setAutoDelete(true);
    // Without a usable secret store the job then fails, and the caller gets
    // protected_storage_failed.
    job->setInsecureFallback(false);
    job->setKey(QString::fromStdString(key));
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [job, respond = std::move(respond), onSuccess](QKeychain::Job*) {
                         if (job->error() == QKeychain::NoError) {
                             // onSuccess runs in this branch alone, so it may rely on the job's
                             // result being there.
                             respond(MethodReply::success(onSuccess(job)));
                         } else if (job->error() == QKeychain::EntryNotFound) {
                             // Reading or deleting a key that is not there is no failure.
                             respond(MethodReply::success());
                         } else {
                             // The numeric keychain error goes along as the details, so callers
                             // can tell failures apart without parsing the message.
                             respond(MethodReply::error("protected_storage_failed",
                                                        job->errorString().toStdString(),
                                                        CodecValue(int(job->error()))));
                         }
                     });
    // Started last, when the key, the flags and the finished handler are all in place.
    job->start();
}

} // namespace

void ProtectedStoragePlugin::handleCall(const engine::MethodCall& call,
                                        engine::MethodChannel::Responder respond) {
    const CodecValue& key = call.arguments.at("key");
    if (!key.isText() || key.toText().empty()) {
        // The key is checked before the method is dispatched, so the names are repeated here: an
        // unknown method without a key must still be answered as not implemented, not as a bad
        // argument.
        if (call.method == "read" || call.method == "write" || call.method == "delete")
            respond(MethodReply::error("invalid_arguments", "A key is required."));
        else
            respond(MethodReply::notImplemented());
        return;
    }
    if (call.method == "read") {
        runJob(new QKeychain::ReadPasswordJob(kServiceName), key.toText(), std::move(respond),
               [](QKeychain::Job* job) {
                   // The cast holds because runJob passes back the same job it was given, here a
                   // ReadPasswordJob.
                   auto* read = static_cast<QKeychain::ReadPasswordJob*>(job);
                   return CodecValue(read->textData().toStdString());
               });
    } else if (call.method == "write") {
        const CodecValue& value = call.arguments.at("value");
        // Only the type is checked, so an empty text is stored like any other. This comes before
        // the job is created, so returning here leaves nothing to free.
        if (!value.isText()) {
            respond(MethodReply::error("invalid_arguments", "A text value is required."));
            return;
        }
        auto* job = new QKeychain::WritePasswordJob(kServiceName);
        job->setTextData(QString::fromStdString(value.toText()));
        runJob(job, key.toText(), std::move(respond), [](QKeychain::Job*) { return CodecValue(); });
    } else if (call.method == "delete") {
        runJob(new QKeychain::DeletePasswordJob(kServiceName), key.toText(), std::move(respond),
               [](QKeychain::Job*) { return CodecValue(); });
    } else {
        respond(MethodReply::notImplemented());
    }
}

} // namespace brindle::platform
