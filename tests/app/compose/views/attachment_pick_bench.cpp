// Memory of picking a file far above the attachment limit (label bench): it is measured,
// never read. Prints the figure beside the aim.
#include <cstdio>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "compose/views/compose_attachment_picking.h"
#include "support/file_dialog_answer.h"
#include "support/memory_usage.h"
#include "support/run_task.h"
#include "ui/snack_bar.h"

using namespace brindle;
using namespace brindle::test;

TEST(AttachmentPickBench, ASparseFourGibibyteFileAddsLittlePeakMemory) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("disk.img"));
    {
        QFile sparse(path);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize(qint64(4) << 30));
    }
    QWidget window;
    window.resize(900, 600);
    window.show();

    // The dialog's and the snack bar's own first-use costs (style, fonts, folder model)
    // are paid before the measure.
    answerNextFileDialog({});
    runTask(pickComposeAttachments(&window));
    SnackBar::showMessage(&window, QStringLiteral("warm-up"));

    resetPeakResident();
    const qint64 before = peakResidentBytes();
    answerNextFileDialog({path});
    const auto picked = runTask(pickComposeAttachments(&window));
    const qint64 added = peakResidentBytes() - before;
    std::printf("picking a sparse 4 GiB file: %.1f MB of peak memory added (aim: under 10)\n",
                added / 1048576.0);

    ASSERT_TRUE(picked);
    EXPECT_TRUE(picked->isEmpty());
    EXPECT_EQ(SnackBar::of(&window)->text(),
              QStringLiteral("disk.img은 10MB를 초과해 첨부할 수 없습니다."));
    if (kResidentSizeIsMeasured) {
        EXPECT_LT(added, 10 * 1024 * 1024);
    }
}
