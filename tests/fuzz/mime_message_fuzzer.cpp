// Parses arbitrary bytes as a message and reads everything the app reads from one.
#include <cstddef>
#include <cstdint>

#include "mail/mime/encoded_words.h"
#include "mail/mime/header_value.h"
#include "mail/mime/mail_address.h"
#include "mail/mime/message_layout.h"
#include "mail/mime/mime_message.h"

using namespace mail::mime;

// Compares no results: a crash, a hang or an exception that escapes is the finding. Nothing is
// caught here, so parsing and each reader must cope with any bytes, empty input included.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const MimeMessage message = MimeMessage::parse(input);
    (void)message.subject();
    (void)message.from();
    (void)message.to();
    (void)message.date();
    (void)message.plainText();
    (void)message.htmlText();
    // File name and content id are read for every part, the text only for parts that say they are
    // text.
    for (const MimePart& part : message.parts()) {
        (void)part.fileName();
        (void)part.contentId();
        if (part.isText())
            (void)part.text();
    }
    // The layout is worked out from message and hands out pointers to parts, so message is kept
    // alive beside it.
    const MessageLayout layout = MessageLayout::of(message);
    for (const MessageLayout::Block& block : layout.body) {
        // A block may lack its plain or its HTML form, so each pointer is tested before use.
        if (block.plain)
            (void)block.plain->text();
        if (block.html)
            (void)block.html->text();
    }
    for (const MimePart* part : layout.listed)
        (void)part->fileName();
    // The header readers also see raw text directly, without GMime in front.
    const QByteArray firstLine = input.left(input.indexOf('\n'));
    (void)EncodedWords::decode(firstLine);
    (void)HeaderValue::parse(firstLine);
    (void)AddressList::parse(firstLine);
    return 0;
}
