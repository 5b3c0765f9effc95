/*
 * Builds the folders, messages and window that the list pane's tests, benchmarks and gallery
 * share. sampleMailPage() makes a predictable page whose ids, unread marks and stars follow from
 * the index, so callers can state the expected rows outright. MailListPaneHost sets up a
 * controller and a window with the pane in it, but leaves the window hidden and the mailbox
 * unfilled. Callers fill the mailbox state, show the window and call notify() to bring the pane up
 * to date.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include "base/app_clock.h"
#include "core/app_controller.h"
#include "mailbox/model/mail_folder.h"
#include "mailbox/model/mail_list_item.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_list_pane.h"

namespace brindle::test {

// The key serves as both the first and the last field of the folder.
inline MailFolder listFolder(const char* key, const char* name, MailFolderKind kind, int count,
                             int unread) {
    return {QString::fromUtf8(key), QString::fromUtf8(name), kind, count, unread,
            QString::fromUtf8(key)};
}

// A page of realistic messages, newest first: Korean and English senders and subjects,
// some unread, starred or with attachments, spread over the last weeks.
inline QList<MailListItem> sampleMailPage(int count, int firstId = 1) {
    struct Sample {
        const char* name;
        const char* address;
        const char* subject;
        const char* preview;
    };
    // One sample has no sender name and one has no preview, so the rows' fallbacks show up on any
    // page of five or more.
    static const Sample samples[] = {
        {"김하늘", "sky.kim@hanbit.co.kr", "3분기 견적서 송부드립니다",
         "안녕하세요, 요청하신 3분기 견적서를 첨부하여 보내드립니다. 검토 후 회신 부탁드립니다."},
        {"Jane Cooper", "jane@northwind.example", "Re: Contract renewal for 2027",
         "Thanks for the quick turnaround. Legal signed off on the revised terms this morning."},
        {"", "noreply@billing.example.com", "Your invoice #40213 is ready",
         "Your monthly invoice is now available. The amount will be charged on the 5th."},
        {"박민수", "minsu.park@daehan.kr", "주간 회의록 (12월 4주차)",
         "이번 주 회의에서 논의된 안건과 결정 사항을 정리했습니다. 다음 회의는 1월 2일입니다."},
        {"Operations Team", "ops@brindle.test", "Scheduled maintenance on Saturday", ""},
        {"이서연", "seoyeon@studio-on.kr", "디자인 시안 2차 수정본 공유",
         "피드백 주신 내용 반영하여 2차 수정본 올려드립니다. 색상 톤을 조금 더 밝게 조정했어요."},
        {"Tom Becker", "tom.becker@lumen.example", "Quick question about the API keys",
         "Is there a way to rotate the send-API keys without downtime for our integration?"},
        {"정우진", "woojin@hanbit.co.kr", "[공지] 연말 휴무 안내",
         "12월 31일부터 1월 1일까지 휴무입니다. 긴급 문의는 대표 메일로 보내주세요."},
    };
    QList<MailListItem> page;
    // Read once, so that the dates on a page are all measured from the same moment.
    const QDateTime now = AppClock::instance().now();
    for (int i = 0; i < count; ++i) {
        const Sample& sample = samples[i % std::size(samples)];
        MailListItem item;
        // Ids fall as the index rises, to match newest first: five messages from firstId 1 run 5,
        // 4, 3, 2, 1, and 50 from 71 run 120 down to 71.
        item.id = QString::number(firstId + count - 1 - i);
        item.senderName = QString::fromUtf8(sample.name);
        item.senderAddress = QString::fromUtf8(sample.address);
        item.subject = QString::fromUtf8(sample.subject);
        item.preview = QString::fromUtf8(sample.preview);
        // Two today, then a few a day.
        item.date = now.addSecs(-qint64(i) * 7 * 3600 - 25 * 60);
        // Indexes 0, 3, 6 and so on are unread. On a page of five with firstId 1 those are ids 5
        // and 2, which the pane tests count on.
        item.seen = i % 3 != 0;
        // Stars fall on indexes 1, 6, 11 and so on, so id 4 is the starred one on a page of five
        // from 1.
        item.flagged = i % 5 == 1;
        item.hasAttachments = i % 4 == 0;
        page.append(item);
    }
    return page;
}

// The list pane filling a window that carries its own controller.
struct MailListPaneHost {
    explicit MailListPaneHost(QSize size) {
        controller.initDefaults();
        // The controller is provided to the window before the pane is created and added, so the
        // pane joins a window that already carries it. The layout then makes the window the pane's
        // parent, and the window deletes it.
        controller.provideTo(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        pane = new MailListPane;
        layout->addWidget(pane);
        window.resize(size);
    }

    // Declared before window, so it is destroyed after it: the window and the pane inside it go
    // while the controller still exists.
    AppController controller;
    QWidget window;
    MailboxState& mailbox = controller.state<MailboxState>();
    MailListPane* pane = nullptr;
};

} // namespace brindle::test
