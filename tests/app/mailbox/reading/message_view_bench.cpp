// Benchmarks of the message view (label bench): the time from the click on a row to the
// pane shown with its body set, for a plain mail and a 300 KB newsletter, the first time
// (the body fetched from the mail server) and again (the body already loaded). They print
// what they measure; the aims are 100 ms for the plain mail and 300 ms for the newsletter.
#include <algorithm>
#include <cstdio>

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include "message_view_fixture.h"

using namespace brindle;
using namespace brindle::test;

namespace {

constexpr int kRuns = 10;

QByteArray newsletter(const QString& subject) {
    QByteArray html = "<html><body><table width=\"600\">";
    for (int i = 0; html.size() < 300 * 1024; ++i) {
        html += "<tr><td style=\"padding:12px;font-family:sans-serif;color:#333\"><h2>소식 " +
                QByteArray::number(i) +
                "</h2><p>이번 주의 새 소식과 할인 안내를 전해 드립니다. Weekly news and offers "
                "for our readers, with <a href=\"https://example.com/item\">links</a>.</p>"
                "</td></tr>";
    }
    html += "</table></body></html>";
    QByteArray wrapped;
    const QByteArray encoded = html.toBase64();
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        wrapped += encoded.mid(at, 76) + "\r\n";
    return "From: News <news@example.com>\r\nTo: home@example.com\r\nSubject: " + subject.toUtf8() +
           "\r\nDate: Tue, 05 Mar 2024 14:07:00 +0900\r\nMIME-Version: 1.0\r\n"
           "Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
           wrapped;
}

class MessageViewBench : public MessageViewE2eFixture {
protected:
    // From the click to the pane with this message's body, painted.
    double openMs(const QString& subject) {
        MailListRow* row = rowNamed(subject);
        EXPECT_TRUE(row);
        if (!row)
            return -1;
        const QString id = row->item().id;
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(row, Qt::LeftButton);
        const bool shown = QTest::qWaitFor(
            [&] {
                return pane->shownBodyId() == id && pane->bodyState() != QStringLiteral("loading");
            },
            kServerMs);
        pane->repaint();
        const double ms = timer.nsecsElapsed() / 1e6;
        EXPECT_TRUE(shown);
        mailbox().closeMessage();
        QCoreApplication::processEvents();
        return ms;
    }
};

} // namespace

TEST_F(MessageViewBench, ClickToBodyShown) {
    runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("Plain note")));
    runTask(dovecot.client->append(QStringLiteral("INBOX"),
                                   newsletter(QStringLiteral("Weekly newsletter"))));
    start();

    for (const char* subject : {"Plain note", "Weekly newsletter"}) {
        const QString name = QString::fromLatin1(subject);
        const double first = openMs(name);
        double total = 0;
        double worst = 0;
        for (int i = 0; i < kRuns; ++i) {
            const double ms = openMs(name);
            total += ms;
            worst = std::max(worst, ms);
        }
        std::printf("%s: first open %.1f ms (fetched), again %.1f ms average, %.1f ms worst\n",
                    subject, first, total / kRuns, worst);
    }
}
