#pragma once

#include <QString>
#include <QStringList>

namespace brindle {

// Whether the text, as it stands, has the shape of an address the user may type: one
// at sign, no white space, and a dot after the at sign with text on both sides.
bool isValidEmailAddress(const QString& text);

// Whether SMTP can take the address as it stands: a dot-string local part (no quoting)
// and a domain of letter-digit-hyphen or internationalised labels (RFC 5321, 6531).
bool isSubmittableMailbox(const QString& address);

// The address candidates of a typed or pasted text: split at runs of white space,
// commas and semicolons, trimmed, lower-cased, empty pieces and repeats dropped (the
// first kept, in order). The pieces are not checked.
QStringList splitRecipientAddresses(const QString& text);

} // namespace brindle
