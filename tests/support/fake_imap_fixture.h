#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "mail/imap/imap_client.h"
#include "support/scripted_server.h"

namespace brindle::test {

// A test of the IMAP client against a scripted server on 127.0.0.1 (TLS with the
// harness certificate): the test scripts `server`, then takes the client, which is
// made at first use for the server's port.
class FakeImapFixture : public ::testing::Test {
protected:
    mail::imap::ImapClient& imapClient();
    // The client, connected to the server.
    mail::imap::ImapClient& connectedImapClient();

    ScriptedServer server;

private:
    std::unique_ptr<mail::imap::ImapClient> m_client;
};

} // namespace brindle::test
