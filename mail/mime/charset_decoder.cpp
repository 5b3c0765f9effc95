/*
 * Decodes bytes by mapping the label to a decoder name, then using Qt for UTF-8 and a per-thread
 * cache of iconv descriptors for the rest. The public decoders share decodeChecked and differ in
 * how they treat damage: decode keeps the replacement marks, decodeStrictly rejects the text, and
 * decodeOrGuess tries other charsets when the label is empty or unknown.
 */
#include "mail/mime/charset_decoder.h"

#include <cerrno>
#include <unordered_map>

#include <iconv.h>

#include "mail/mime/charset_table.h"

namespace mail::mime {

namespace {

// iconv descriptors are costly to open and not shareable across threads.
class IconvCache {
public:
    // Mail can name any number of made-up charsets; the cache must not grow with them.
    static constexpr size_t kMaxEntries = 32;

    ~IconvCache() { clear(); }

    // The descriptor stays owned by the cache and is valid until a later call empties it, so use
    // it before asking for another.
    iconv_t get(const QByteArray& name) {
        const std::string key = name.toStdString();
        auto found = m_descriptors.find(key);
        if (found == m_descriptors.end()) {
            // At the limit the whole cache is emptied; there is no record of which entry was used
            // last.
            if (m_descriptors.size() >= kMaxEntries)
                clear();
            // A failed open is stored too, so an unknown name is not looked up again each time.
            found = m_descriptors.emplace(key, iconv_open("UTF-8", key.c_str())).first;
        } else if (found->second != iconv_t(-1)) {
            // Puts a reused descriptor back into its initial shift state, which earlier text may
            // have changed.
            iconv(found->second, nullptr, nullptr, nullptr, nullptr);
        }
        return found->second;
    }

private:
    void clear() {
        for (auto& [name, descriptor] : m_descriptors) {
            if (descriptor != iconv_t(-1))
                iconv_close(descriptor);
        }
        m_descriptors.clear();
    }

    std::unordered_map<std::string, iconv_t> m_descriptors;
};

// Bytes that do not decode become U+FFFD, and `clean` turns false.
QString convert(iconv_t descriptor, QByteArrayView bytes, bool& clean) {
    QByteArray out;
    out.resize(bytes.size() * 4 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    static const char kReplacement[] = "\xEF\xBF\xBD";
    while (inLeft > 0) {
        if (iconv(descriptor, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG) {
            // Resizing may move the buffer, so the write position is kept as an offset and
            // rebuilt.
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
            continue;
        }
        // An invalid or cut-off sequence: mark it and go on with the next byte.
        clean = false;
        // U+FFFD takes three bytes in UTF-8.
        if (outLeft < 3) {
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() + 64);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
        }
        memcpy(outPtr, kReplacement, 3);
        outPtr += 3;
        outLeft -= 3;
        // Skips one byte only, so the bytes after it get their own chance: in CP949, 41 FF 42
        // becomes A, U+FFFD, B.
        ++in;
        --inLeft;
        iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    }
    out.truncate(outPtr - out.data());
    return QString::fromUtf8(out);
}

} // namespace

namespace {

std::optional<QString> decodeChecked(QByteArrayView bytes, const QByteArray& charset, bool& clean) {
    const QByteArray name = CharsetTable::decoderName(charset);
    // ASCII labels map to WINDOWS-1252, so without this test the UTF-8 bytes C3 A9 would read as
    // "Ã©" instead of "é".
    if (name == "UTF-8" || (CharsetTable::isAscii(charset) && bytes.isValidUtf8())) {
        clean = bytes.isValidUtf8();
        return QString::fromUtf8(bytes);
    }
    // One cache for each thread, closed when the thread ends.
    thread_local IconvCache cache;
    const iconv_t descriptor = cache.get(name);
    if (descriptor == iconv_t(-1))
        return std::nullopt;
    return convert(descriptor, bytes, clean);
}

} // namespace

std::optional<QString> CharsetDecoder::decode(QByteArrayView bytes, const QByteArray& charset) {
    bool clean = true;
    return decodeChecked(bytes, charset, clean);
}

std::optional<QString> CharsetDecoder::decodeStrictly(QByteArrayView bytes,
                                                      const QByteArray& charset) {
    bool clean = true;
    std::optional<QString> text = decodeChecked(bytes, charset, clean);
    // For an unknown charset clean is still true and text is already empty.
    if (!clean)
        return std::nullopt;
    return text;
}

QString CharsetDecoder::decodeOrGuess(QByteArrayView bytes, const QByteArray& charset) {
    if (!charset.trimmed().isEmpty()) {
        if (auto text = decode(bytes, charset))
            return *text;
    }
    // UTF-8 is tried before CP949 because its strict byte patterns seldom fit other text by
    // chance.
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    // Latin-1 is used only if iconv has no CP949; bytes invalid in CP949 are marked, not passed on
    // to Latin-1.
    return decode(bytes, "CP949").value_or(QString::fromLatin1(bytes));
}

bool CharsetDecoder::isValidUtf8(QByteArrayView bytes) {
    return bytes.isValidUtf8();
}

} // namespace mail::mime
