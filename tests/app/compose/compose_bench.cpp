// Benchmarks of sending (label bench). They print their figures beside the aims and
// assert only that the work was done.
#include <chrono>
#include <cstdio>

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "mail/mime/message_builder.h"
#include "mail/smtp/smtp_client.h"
#include "mailbox/session/mail_session_service.h"
#include "support/mail_server_fixture.h"
#include "support/mail_test_settings.h"
#include "support/memory_usage.h"
#include "support/run_task.h"
#include "support/stall_meter.h"

using namespace brindle;
using namespace brindle::test;

namespace {

constexpr qsizetype kFileBytes = 10 * 1024 * 1024;

QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(17);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

class ComposeBench : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(BuildSettings::installTrustedCertificates()); }
};

} // namespace

TEST_F(ComposeBench, ALargeMessageGoesNearTheSpeedOfARawSubmission) {
    const DovecotAccount dovecot = DovecotAccount::create(QStringLiteral("bench"));
    MailSessionService session;
    runTask(session.connectAccount(dovecot.account.address, dovecot.account.password));
    ComposeData data;
    data.to = {QStringLiteral("a@brindle.test")};
    data.subject = QStringLiteral("Large");
    data.plainText = QStringLiteral("See the files.");
    data.html = QStringLiteral("<p><img src=\"data:image/png;base64,%1\"></p>")
                    .arg(QString::fromLatin1(randomBytes(kFileBytes).toBase64()));
    data.attachments = {{QStringLiteral("big.bin"), randomBytes(kFileBytes),
                         QStringLiteral("application/octet-stream")}};
    const qint64 payload = 2 * kFileBytes;

    // The raw submission of the same bytes.
    const mail::mime::MessageBuilder::Rendered rendered =
        mail::mime::MessageBuilder::render(session.buildOutgoingMessage(data, data.to));
    QElapsedTimer raw;
    raw.start();
    {
        mail::smtp::SmtpClient smtp(harnessSmtp());
        runTask(smtp.connectToServer());
        runTask(smtp.login(dovecot.account.address, dovecot.account.password));
        const mail::smtp::SmtpEnvelope envelope{dovecot.account.address, data.to, true};
        runTask(smtp.send(envelope, rendered.transmitted), std::chrono::seconds(120));
        runTask(smtp.quit());
    }
    const qint64 rawMs = raw.elapsed();

    resetPeakResident();
    const qint64 before = peakResidentBytes();
    QElapsedTimer timer;
    timer.start();
    qint64 stallMs = 0;
    {
        const StallMeter stall;
        runTask(session.sendComposed(data, {}), std::chrono::seconds(300));
        stallMs = stall.longestMs();
    }
    const qint64 sendMs = timer.elapsed();
    const qint64 peak = peakResidentBytes() - before;
    std::printf("bench: send %lld ms, raw submission %lld ms, ratio %.2f (aim 1.5)\n",
                static_cast<long long>(sendMs), static_cast<long long>(rawMs),
                double(sendMs) / std::max<qint64>(1, rawMs));
    std::printf("bench: longest UI-thread stall %lld ms (aim 50)\n",
                static_cast<long long>(stallMs));
    std::printf("bench: peak memory %.1f MB over %.1f MB of files, %.1fx (aim 4x)\n", peak / 1e6,
                payload / 1e6, double(peak) / payload);
    EXPECT_EQ(spooledFor(dovecot.account.address).size(), 2);
}

TEST_F(ComposeBench, AnIndividualSendToTwenty) {
    const DovecotAccount dovecot = DovecotAccount::create(QStringLiteral("benchtwenty"));
    MailSessionService session;
    runTask(session.connectAccount(dovecot.account.address, dovecot.account.password));
    ComposeData data;
    for (int i = 0; i < 20; ++i)
        data.to.append(QStringLiteral("r%1@brindle.test").arg(i));
    data.subject = QStringLiteral("Each");
    data.plainText = QStringLiteral("One each.");
    data.html = QStringLiteral("<p>One each.</p>");
    data.individualSend = true;
    QElapsedTimer timer;
    timer.start();
    runTask(session.sendComposed(data, {}), std::chrono::seconds(300));
    std::printf("bench: individual send to 20, %.1f ms a message\n", timer.elapsed() / 20.0);
    EXPECT_EQ(spooledFor(dovecot.account.address).size(), 20);
}
