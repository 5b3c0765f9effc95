#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace mail::mime {

// A structured header such as Content-Type or Content-Disposition: its main value and
// its parameters, decoded. RFC 2231 continuations and charsets are joined and decoded,
// and the RFC 2047 words that many mailers put in quoted file names are decoded too,
// all through our own charset table.
struct HeaderValue {
    QByteArray value;                     // lower case: "text/plain", "attachment"
    QMap<QByteArray, QString> parameters; // names lower case

    static HeaderValue parse(const QByteArray& raw);
    QString parameter(const QByteArray& name) const { return parameters.value(name.toLower()); }
};

} // namespace mail::mime
