#include "api/stream_lines.h"

namespace brindle {

namespace {

// The length of the sequence that `lead` starts, 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whether the byte at `index` may follow the ones before it in its sequence; the second
// byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
bool continues(unsigned char lead, int index, unsigned char byte) {
    if (index == 1) {
        switch (lead) {
        case 0xE0:
            return byte >= 0xA0 && byte <= 0xBF;
        case 0xED:
            return byte >= 0x80 && byte <= 0x9F;
        case 0xF0:
            return byte >= 0x90 && byte <= 0xBF;
        case 0xF4:
            return byte >= 0x80 && byte <= 0x8F;
        default:
            break;
        }
    }
    return byte >= 0x80 && byte <= 0xBF;
}

} // namespace

std::optional<QString> Utf8StreamDecoder::decode(QByteArrayView piece) {
    if (m_failed)
        return std::nullopt;
    m_pending.append(piece);
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_pending.constData());
    const qsizetype size = m_pending.size();
    qsizetype complete = 0;
    while (complete < size) {
        const int length = sequenceLength(bytes[complete]);
        if (length == 0) {
            m_failed = true;
            return std::nullopt;
        }
        int seen = 1;
        while (seen < length && complete + seen < size) {
            if (!continues(bytes[complete], seen, bytes[complete + seen])) {
                m_failed = true;
                return std::nullopt;
            }
            ++seen;
        }
        if (seen < length)
            break; // the rest of this character comes with the next piece
        complete += length;
    }
    const QString text = QString::fromUtf8(m_pending.constData(), complete);
    m_pending.remove(0, complete);
    return text;
}

QStringList LineSplitter::push(const QString& text) {
    QStringList lines;
    for (const QChar c : text) {
        const bool joinsCarriageReturn = m_afterCarriageReturn && c == u'\n';
        m_afterCarriageReturn = false;
        if (joinsCarriageReturn)
            continue;
        if (c == u'\n' || c == u'\r') {
            lines.append(m_line);
            m_line.clear();
            m_afterCarriageReturn = c == u'\r';
            continue;
        }
        m_line.append(c);
    }
    return lines;
}

std::optional<QString> LineSplitter::finish() {
    if (m_line.isEmpty())
        return std::nullopt;
    QString last;
    last.swap(m_line);
    return last;
}

} // namespace brindle
