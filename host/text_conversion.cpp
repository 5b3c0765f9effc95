#include "text_conversion.h"

#include <QStringDecoder>
#include <QStringEncoder>

// Stateless, so that a sequence cut short at the end counts as an error; the initial
// byte order mark is text like any other.

std::string utf8FromWide(std::u16string_view text) {
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const QByteArray utf8 = encoder(QStringView(text.data(), qsizetype(text.size())));
    return encoder.hasError() ? std::string() : utf8.toStdString();
}

std::u16string wideFromUtf8(std::string_view text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
    const QString wide = decoder(QByteArrayView(text.data(), qsizetype(text.size())));
    return decoder.hasError() ? std::u16string() : wide.toStdU16String();
}
