/*
 * Writes the payload as a JSON object, passing its strings to the JSON library as UTF-8 and the
 * dumped text back as a QString.
 */
#include "notify/mail_notification_payload.h"

#include "base/json.h"

namespace brindle {

QString MailNotificationPayload::toJsonText() const {
    Json json = Json::object();
    json["type"] = "mail";
    json["folder"] = folder.toStdString();
    json["mailbox"] = mailbox.toStdString();
    json["remoteFolder"] = remoteFolder.toStdString();
    json["remoteUid"] = remoteUid.toStdString();
    return QString::fromStdString(json.dump());
}

} // namespace brindle
