#include "mail/imap/body_structure.h"

namespace mail::imap {

namespace {

QMap<QByteArray, QByteArray> parametersOf(const ImapValue& list) {
    QMap<QByteArray, QByteArray> result;
    for (qsizetype i = 0; i + 1 < list.size(); i += 2)
        result.insert(list.at(i).bytes().toLower(), list.at(i + 1).bytes());
    return result;
}

void readDisposition(const ImapValue& value, BodyStructure& part) {
    if (!value.isList())
        return;
    part.disposition = value.at(0).bytes().toLower();
    part.dispositionParameters = parametersOf(value.at(1));
}

// `depth` guards against hostile nesting; the tokenizer caps it too.
BodyStructure read(const ImapValue& value, const QByteArray& section, int depth) {
    BodyStructure part;
    part.section = section;
    if (!value.isList() || depth > 64)
        return part;
    if (value.at(0).isList()) {
        part.type = "multipart";
        qsizetype i = 0;
        for (; i < value.size() && value.at(i).isList(); ++i) {
            const QByteArray childSection =
                (section.isEmpty() ? QByteArray() : section + '.') + QByteArray::number(i + 1);
            part.children.append(read(value.at(i), childSection, depth + 1));
        }
        part.subtype = value.at(i).bytes().toLower();
        part.parameters = parametersOf(value.at(i + 1));
        readDisposition(value.at(i + 2), part);
        return part;
    }
    part.type = value.at(0).bytes().toLower();
    part.subtype = value.at(1).bytes().toLower();
    part.parameters = parametersOf(value.at(2));
    part.id = value.at(3).bytes();
    part.encoding = value.at(5).bytes().toLower();
    part.size = value.at(6).number().value_or(0);
    // The extension fields start after the type-specific ones.
    qsizetype extension = 7;
    if (part.type == "text")
        extension = 8;
    else if (part.type == "message" && part.subtype == "rfc822")
        extension = 10;
    readDisposition(value.at(extension + 1), part);
    return part;
}

void collectLeaves(const BodyStructure& part, QList<const BodyStructure*>& into) {
    if (!part.isMultipart()) {
        into.append(&part);
        return;
    }
    for (const BodyStructure& child : part.children)
        collectLeaves(child, into);
}

} // namespace

BodyStructure BodyStructure::fromValue(const ImapValue& value) {
    // A message that is not multipart has its one part numbered "1".
    if (value.isList() && !value.at(0).isList())
        return read(value, "1", 0);
    return read(value, QByteArray(), 0);
}

QList<const BodyStructure*> BodyStructure::leaves() const {
    QList<const BodyStructure*> result;
    collectLeaves(*this, result);
    return result;
}

} // namespace mail::imap
