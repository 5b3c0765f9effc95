#pragma once

#include <QDateTime>
#include <QString>

namespace brindle {

// The rules of the typed inputs of the pages before sign-in. A rule gives the message
// to show under its field, or an empty text when the input passes.

// An address as users type it: something, "@", something, ".", something, no blanks.
bool isEmailAddress(const QString& text);
// The domain that a signing-up company connects, read trimmed and lower-cased.
QString validateSignUpDomain(const QString& text);
// The mailbox id of the representative address, read trimmed and lower-cased.
QString mailboxIdProblem(const QString& text);

// 75 reads "01:15".
QString formatMinutesSeconds(int seconds);
// Whole seconds until `target`, counted so that a wait still running shows at least 1;
// 0 without a target; never above 999.
int secondsLeftUntil(const QDateTime& target, const QDateTime& now);

} // namespace brindle
