#pragma once

#include <array>
#include <cstddef>

#include <QString>

namespace brindle {

// The closed value sets that the app shares. Where a value is stored or compared as
// text, its name (enumName) is used exactly as written here.

enum class MailFolderKind { inbox, all, sent, drafts, spam, trash, custom };
enum class MailSortOrder { latest, unreadFirst };
enum class ComposeMode { newMessage, reply, replyAll, forward };
enum class PushNotificationPermission { unavailable, denied, authorized, provisional };
enum class MailNotificationPreviewMode { senderAndSubject, senderOnly, hidden };
enum class SettingsSection { account, app, domain, assistant, integrations, language, members };
enum class AppUpdateStage { downloading, preparing, restarting };
enum class MailGatewayFailureKind { authentication, network, timeout, tls, server };
enum class BadgeTone { blue, green, red, neutral };

// The type's name and its values' names, in declaration order.
template <typename Enum>
struct EnumInfo;

#define BRINDLE_ENUM_INFO(Type, ...)                                                               \
    template <>                                                                                    \
    struct EnumInfo<Type> {                                                                        \
        static constexpr const char* typeName = #Type;                                             \
        static constexpr auto names = std::to_array<const char*>({__VA_ARGS__});                   \
    };

BRINDLE_ENUM_INFO(MailFolderKind, "inbox", "all", "sent", "drafts", "spam", "trash", "custom")
BRINDLE_ENUM_INFO(MailSortOrder, "latest", "unreadFirst")
BRINDLE_ENUM_INFO(ComposeMode, "newMessage", "reply", "replyAll", "forward")
BRINDLE_ENUM_INFO(PushNotificationPermission, "unavailable", "denied", "authorized", "provisional")
BRINDLE_ENUM_INFO(MailNotificationPreviewMode, "senderAndSubject", "senderOnly", "hidden")
BRINDLE_ENUM_INFO(SettingsSection, "account", "app", "domain", "assistant", "integrations",
                  "language", "members")
BRINDLE_ENUM_INFO(AppUpdateStage, "downloading", "preparing", "restarting")
BRINDLE_ENUM_INFO(MailGatewayFailureKind, "authentication", "network", "timeout", "tls", "server")
BRINDLE_ENUM_INFO(BadgeTone, "blue", "green", "red", "neutral")

#undef BRINDLE_ENUM_INFO

template <typename Enum>
QString enumName(Enum value) {
    return QString::fromLatin1(EnumInfo<Enum>::names.at(static_cast<std::size_t>(value)));
}

// The type name, a full stop and the value's name, as in "MailSortOrder.latest".
template <typename Enum>
QString enumDebugText(Enum value) {
    return QString::fromLatin1(EnumInfo<Enum>::typeName) + u'.' + enumName(value);
}

// The first value whose name equals the text exactly (case-sensitive), else `fallback`.
template <typename Enum>
Enum enumFromName(const QString& name, Enum fallback) {
    const auto& names = EnumInfo<Enum>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name == QLatin1String(names[i]))
            return static_cast<Enum>(i);
    }
    return fallback;
}

// A stored preview mode: `senderAndSubject` when missing or naming no mode.
inline MailNotificationPreviewMode mailNotificationPreviewModeFromName(const QString& name) {
    return enumFromName(name, MailNotificationPreviewMode::senderAndSubject);
}

} // namespace brindle
