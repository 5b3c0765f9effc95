/*
 * Works out the starting subject, quote, attachments and To list of a compose form from the
 * message being answered, forwarded or edited. The functions keep no state and touch no widget, so
 * they can be called in whatever order the form needs.
 */
#include "compose/views/compose_initial_content.h"

#include <QSet>

#include "account/mail_signature_info.h"
#include "base/email_address.h"

namespace brindle {

QString composeSubjectFor(ComposeMode mode, const MailListItem& source) {
    const QString prefix =
        mode == ComposeMode::forward ? QStringLiteral("Fwd:") : QStringLiteral("Re:");
    // Only the prefix of the current mode counts: forwarding "Re: Plan" gives "Fwd: Re: Plan",
    // while replying to it leaves the subject alone.
    if (source.subject.startsWith(prefix))
        return source.subject;
    return prefix + u' ' + source.subject;
}

QString draftSubjectOf(const MailListItem& draft) {
    return draft.subject == QStringLiteral("(제목 없음)") ? QString() : draft.subject;
}

QString composeQuoteFor(ComposeMode mode, const MailListItem& source) {
    QString body = source.plainText.value_or(QString()).trimmed();
    // The preview stands in for a body that is absent or just white space.
    if (body.isEmpty())
        body = source.preview.trimmed();
    if (body.isEmpty())
        return {};
    const QString header = mode == ComposeMode::forward
                               ? QStringLiteral("\n\n---------- 전달된 메시지 ----------\n")
                               : QStringLiteral("\n\n---------- 원본 메시지 ----------\n");
    return header + QStringLiteral("보낸 사람: ") + source.senderName + QStringLiteral(" <") +
           source.senderAddress + QStringLiteral(">\n제목: ") + source.subject +
           QStringLiteral("\n\n") + body;
}

QString composeQuoteHtml(const QString& quote) {
    // Escaping comes first; done after the replacement, it would turn the added <br> tags into
    // visible text.
    QString escaped = escapeHtmlText(quote);
    escaped.replace(u'\n', QStringLiteral("<br>"));
    return QStringLiteral("<div style=\"margin-top:18px;color:#66758d\">") + escaped +
           QStringLiteral("</div>");
}

QList<ComposeAttachment> loadedAttachmentsOf(const MailListItem& item) {
    QList<ComposeAttachment> attachments;
    for (const MailAttachmentInfo& attachment : item.attachments) {
        if (attachment.content && !attachment.content->isEmpty())
            attachments.append({attachment.fileName, *attachment.content, attachment.mediaType});
    }
    return attachments;
}

QStringList initialComposeRecipients(const ComposeRequest& request, const QString& accountAddress) {
    // A draft is taken as stored, without the clean-up below, and its general recipient list is
    // used when it has no To list.
    if (request.draft)
        return request.draft->to.isEmpty() ? request.draft->recipients : request.draft->to;
    if (!request.source || request.mode == ComposeMode::forward)
        return {};
    const MailListItem& source = *request.source;
    QStringList ordered;
    QSet<QString> seen;
    // Keeps the first occurrence, so the sender stays in front. Callers pass trimmed, lower-cased
    // text, without which "Ann" and "ann" would count as two.
    const auto add = [&](const QString& address) {
        if (!seen.contains(address)) {
            seen.insert(address);
            ordered.append(address);
        }
    };
    add(source.senderAddress.trimmed().toLower());
    if (request.mode == ComposeMode::replyAll) {
        const QString own = accountAddress.trimmed().toLower();
        for (const QString& address : source.recipients) {
            const QString cleaned = address.trimmed().toLower();
            // In a reply to all, the user's own address is left out. With sender Ann and
            // recipients Me, Bob and ANN, the result is ann, bob.
            if (cleaned != own)
                add(cleaned);
        }
    }
    QStringList valid;
    for (const QString& address : ordered) {
        // Last filter, which also drops an empty sender address.
        if (isValidEmailAddress(address))
            valid.append(address);
    }
    return valid;
}

} // namespace brindle
