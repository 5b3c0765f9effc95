/*
 * Makes the client once, at first use, and hands out the same one afterwards. The port is read
 * then, from a server that already exists.
 */
#include "support/fake_imap_fixture.h"

#include "support/mail_test_settings.h"
#include "support/run_task.h"

namespace brindle::test {

mail::imap::ImapClient& FakeImapFixture::imapClient() {
    if (!m_client)
        m_client = std::make_unique<mail::imap::ImapClient>(fakeImap(server.port()));
    return *m_client;
}

mail::imap::ImapClient& FakeImapFixture::connectedImapClient() {
    mail::imap::ImapClient& client = imapClient();
    runTask(client.connectToServer());
    return client;
}

} // namespace brindle::test
