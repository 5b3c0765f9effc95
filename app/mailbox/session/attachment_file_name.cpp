#include "mailbox/session/attachment_file_name.h"

#include <QMimeDatabase>
#include <QRegularExpression>

#include "mail/mime/mime_message.h"

namespace brindle {

namespace {

constexpr qsizetype kMaxBytes = 255;

bool isReservedDeviceName(const QString& stem) {
    thread_local const QRegularExpression device(
        QStringLiteral("^(con|prn|aux|nul|com[0-9]|lpt[0-9])$"),
        QRegularExpression::CaseInsensitiveOption);
    return device.match(stem).hasMatch();
}

QString cutToBytes(const QString& text, qsizetype maxBytes) {
    QString cut;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const qsizetype size = text.mid(i, length).toUtf8().size();
        if (bytes + size > maxBytes)
            break;
        cut += text.mid(i, length);
        bytes += size;
        i += length - 1;
    }
    return cut;
}

} // namespace

QString AttachmentFileName::safeBaseName(const QString& name) {
    // Either slash ends a folder name on some system.
    QString base = name;
    base.replace(u'\\', u'/');
    base = base.section(u'/', -1);

    QString clean;
    clean.reserve(base.size());
    for (QChar c : base) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("<>:\"|?*").contains(c))
            continue;
        if (c.category() == QChar::Other_Format) // bidirectional overrides disguise extensions
            continue;
        clean += c;
    }
    clean = clean.trimmed();
    while (clean.endsWith(u'.') || clean.endsWith(u' '))
        clean.chop(1);
    while (clean.startsWith(u'.'))
        clean.remove(0, 1);
    clean = clean.trimmed();
    if (clean.isEmpty())
        return QStringLiteral("attachment");

    const qsizetype dot = clean.lastIndexOf(u'.');
    QString stem = dot > 0 ? clean.left(dot) : clean;
    QString extension = dot > 0 ? clean.mid(dot) : QString();
    // Only a short tail is an extension worth keeping whole.
    if (extension.toUtf8().size() > 32) {
        stem = clean;
        extension.clear();
    }
    if (isReservedDeviceName(stem.trimmed()))
        stem.prepend(u'_');
    stem = cutToBytes(stem, kMaxBytes - extension.toUtf8().size());
    return stem + extension;
}

QString AttachmentFileName::forPart(const mail::mime::MimePart& part) {
    const QString own = part.fileName();
    if (!own.isEmpty())
        return safeBaseName(own);
    if (part.attached) {
        // A subject is no path: its slashes stay in the name.
        QString subject = part.attached->subject();
        subject.replace(u'/', u'_').replace(u'\\', u'_');
        if (!subject.trimmed().isEmpty())
            return safeBaseName(subject + QStringLiteral(".eml"));
    }
    const QString suffix =
        QMimeDatabase().mimeTypeForName(QString::fromLatin1(part.mediaType)).preferredSuffix();
    if (!suffix.isEmpty())
        return safeBaseName(QStringLiteral("attachment.") + suffix);
    return safeBaseName(QStringLiteral("part-%1.bin").arg(QString::fromLatin1(part.section)));
}

} // namespace brindle
