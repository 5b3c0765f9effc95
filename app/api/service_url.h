#pragma once

#include <utility>

#include <QList>
#include <QString>
#include <QUrl>

#include "api/api_http_client.h"
#include "base/build_settings.h"

namespace brindle {

// Addresses and authorisation of the web API, shared by every client that talks to it.

// An http or https address with a host passes through; any other text is a path on the
// web API, joined to the base address as text, so that "//host" or "@host" stay paths.
QUrl resolveServiceUrl(const QString& text, const QString& baseUrl = BuildSettings::apiBaseUrl());
// The path after the base address, with a "/" put in front when it lacks one.
QUrl joinServicePath(const QString& path, const QString& baseUrl = BuildSettings::apiBaseUrl());

HttpHeaders bearerHeader(const QString& token);

bool isSameOrigin(const QUrl& first, const QUrl& second);
// True only for the web API's own HTTPS origin: the one place a session token may go.
bool isServiceOrigin(const QUrl& url, const QString& baseUrl = BuildSettings::apiBaseUrl());
// bearerHeader for the web API's own origin, no header for any other address.
HttpHeaders bearerHeaderFor(const QUrl& url, const QString& token,
                            const QString& baseUrl = BuildSettings::apiBaseUrl());

// Path segments and query values built from user or server text must be encoded, so that
// "/", "&", "#" and the like stay part of the value.
QString encodePathSegment(const QString& text);
QString withQuery(const QString& path, const QList<std::pair<QString, QString>>& query);

// Closes the HTTP client of an API object (ApiClient, AuthApi, the file-storage client);
// nothing happens when it never made one.
template <typename Api>
void closeApiHttpClient(Api& api) {
    api.close();
}

} // namespace brindle
