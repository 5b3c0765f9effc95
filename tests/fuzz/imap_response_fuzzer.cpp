// Feeds arbitrary server bytes, in arbitrary chunks, through the response parser and
// every reader of parsed values.
#include <cstddef>
#include <cstdint>

#include "mail/imap/fetched_message.h"
#include "mail/imap/imap_response_parser.h"
#include "mail/imap/mailbox_info.h"
#include "mail/imap/mailbox_status.h"
#include "mail/imap/sequence_set.h"
#include "mail/net/mail_error.h"

using namespace mail::imap;

namespace {

void readValues(const ImapResponse& response) {
    if (response.isData("FETCH") && response.number && !response.values.empty()) {
        const FetchedMessage message =
            FetchedMessage::fromValue(*response.number, response.values[0]);
        if (message.envelope) {
            (void)message.envelope->subject();
            (void)message.envelope->date();
            for (const EnvelopeAddress& address : message.envelope->from)
                (void)(address.name() + address.address());
        }
        if (message.bodyStructure)
            (void)message.bodyStructure->leaves();
    } else if (response.isData("LIST")) {
        (void)MailboxInfo::fromResponse(response, false).leafName();
    } else if (response.isData("STATUS") && response.values.size() >= 2) {
        MailboxStatus status;
        status.readStatusItems(response.values[1]);
    } else if (response.isData("VANISHED") && !response.values.empty()) {
        if (const auto set = SequenceSet::parse(response.values.back().bytes()))
            (void)set->count();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the chunk size, so framing across reads is exercised too.
    const qsizetype chunk = 1 + data[0] % 64;
    const QByteArrayView input(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    ImapResponseParser parser;
    try {
        for (qsizetype at = 0; at < input.size(); at += chunk) {
            parser.feed(input.sliced(at, std::min(chunk, input.size() - at)));
            while (const auto response = parser.next())
                readValues(*response);
        }
    } catch (const mail::MailError&) {
        // Refusing a malformed response is the expected outcome.
    }
    return 0;
}
