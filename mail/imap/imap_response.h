#pragma once

#include <optional>
#include <vector>

#include <QByteArray>

#include "mail/imap/imap_value.h"

namespace mail::imap {

// One server response. Status responses (OK, NO, BAD, BYE, PREAUTH) carry a response
// code and text; data responses ("* 5 EXISTS", "* LIST ...") a name and values.
struct ImapResponse {
    enum class Kind : quint8 { Untagged, Tagged, Continuation };

    Kind kind = Kind::Untagged;
    QByteArray tag;
    // Upper-case status, empty for data responses.
    QByteArray status;
    // Upper-case response code without brackets ("AUTHENTICATIONFAILED", "UIDNEXT").
    QByteArray code;
    // What followed the code inside the brackets, as it stood.
    QByteArray codeArguments;
    QByteArray text;
    // "* 12 FETCH" holds 12; data responses without a number hold none.
    std::optional<quint32> number;
    // Upper-case name of a data response ("EXISTS", "FETCH", "LIST", "CAPABILITY").
    QByteArray name;
    std::vector<ImapValue> values;

    bool isStatus() const { return !status.isEmpty(); }
    bool isOk() const { return status == "OK"; }
    bool isData(const char* upperName) const { return name == upperName; }
    // What the protocol log shows: status lines whole, data responses by name only,
    // since their values carry the mail itself (subjects, addresses, bodies).
    QByteArray logForm() const;
};

} // namespace mail::imap
