/*
 * Reads folder counts from JSON and gives the names by which folders are matched to them. List
 * elements that are not objects are skipped, and absent or null fields become an empty text or 0.
 * A count of another type throws, which ends the reading of the whole list.
 */
#include "mailbox/model/mail_folder_status.h"

#include <stdexcept>

namespace brindle {

namespace {

QString textOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return {};
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>()).trimmed();
    // Other types keep their JSON text, so the number 12 becomes "12".
    return QString::fromStdString(found->dump()).trimmed();
}

int countOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return 0;
    if (!found->is_number())
        throw std::invalid_argument(std::string("folder status ") + key + " is no number");
    // The fraction is dropped: 2.7 counts as 2.
    if (found->is_number_float())
        return int(found->get<double>());
    return int(found->get<qint64>());
}

} // namespace

MailFolderStatus readMailFolderStatus(const Json& object) {
    return {textOf(object, "systemName"), textOf(object, "name"), countOf(object, "count"),
            countOf(object, "unreadCount")};
}

QList<Json> readJsonObjectList(const Json& value) {
    QList<Json> objects;
    if (!value.is_array())
        return objects;
    for (const Json& element : value) {
        if (element.is_object())
            objects.append(element);
    }
    return objects;
}

QList<MailFolderStatus> readMailFolderStatuses(const Json& value) {
    QList<MailFolderStatus> statuses;
    for (const Json& object : readJsonObjectList(value))
        statuses.append(readMailFolderStatus(object));
    return statuses;
}

// None for the all-mail and custom kinds, so that each caller chooses its own fallback.
std::optional<QString> mailFolderKindApiName(MailFolderKind kind) {
    switch (kind) {
    case MailFolderKind::inbox:
        return QStringLiteral("inbox");
    case MailFolderKind::sent:
        return QStringLiteral("sent");
    case MailFolderKind::drafts:
        return QStringLiteral("drafts");
    case MailFolderKind::spam:
        return QStringLiteral("spam");
    case MailFolderKind::trash:
        return QStringLiteral("trash");
    case MailFolderKind::all:
    case MailFolderKind::custom:
        break;
    }
    return std::nullopt;
}

QString mailFolderStatusKey(const MailFolder& folder) {
    // The all-mail folder shows the inbox as its mailbox, so it shares the inbox's status here,
    // while apiFolderName calls it "all".
    if (folder.kind == MailFolderKind::all)
        return QStringLiteral("inbox");
    return mailFolderKindApiName(folder.kind).value_or(folder.key);
}

QString apiFolderName(const MailFolder& folder) {
    if (folder.kind == MailFolderKind::all)
        return QStringLiteral("all");
    return mailFolderKindApiName(folder.kind).value_or(folder.key);
}

// Makes " Work " and "work" compare equal.
QString folderNameMatchKey(const QString& name) {
    return name.trimmed().toLower();
}

} // namespace brindle
