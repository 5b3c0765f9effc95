/*
 * Runs the compose form's file pickers against a scripted file dialog and real files. A PickScene
 * writes files of chosen sizes into a temporary folder, answerNextFileDialog() sets what the next
 * dialog returns, and runTask() drives the picking task to its result. The answer has to be set
 * before the task starts, because the task is what opens the dialog. Results are read from the
 * returned attachments and from the snack bars visible on the scene's window. The last two tests
 * work without a scripted answer: one clicks the picker box and the remove buttons, the other
 * deletes the window under an open dialog.
 */
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "compose/views/attachment_picker_area.h"
#include "compose/views/compose_attachment_list.h"
#include "compose/views/compose_attachment_picking.h"
#include "support/file_dialog_answer.h"
#include "support/run_task.h"
#include "ui/app_theme.h"
#include "ui/snack_bar.h"

using namespace brindle;
using brindle::test::answerNextFileDialog;
using brindle::test::runTask;

namespace {

struct PickScene {
    QTemporaryDir folder;
    QWidget window;

    PickScene() {
        AppTheme::apply(&window);
        // The expected snack bar texts are Korean, so the locale is fixed here instead of
        // following the machine.
        window.setLocale(QLocale(QLocale::Korean));
        window.resize(900, 600);
        // snackTexts() counts visible bars only, and a child of a hidden window is never visible.
        window.show();
    }

    // Writes size copies of fill, so 0 leaves an empty file. The file is closed when out goes out
    // of scope, before a picker can read it, and an existing file of that name is overwritten.
    QString file(const QString& name, qint64 size, char fill = 'a') {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(size, fill));
        return path;
    }

    // Hidden bars are skipped. Tests compare the whole list, so a second visible bar fails them as
    // well as a wrong text.
    QStringList snackTexts() const {
        QStringList texts;
        for (auto* bar : window.findChildren<SnackBar*>()) {
            if (bar->isVisible())
                texts.append(bar->text());
        }
        return texts;
    }
};

QStringList namesOf(const QList<ComposeAttachment>& attachments) {
    QStringList names;
    for (const ComposeAttachment& attachment : attachments)
        names.append(attachment.fileName);
    return names;
}

} // namespace

TEST(ComposeAttachmentPicking, AFileAboveTenMegabytesIsRefusedWithOneSnackBarAndTheRestAttach) {
    PickScene scene;
    // video.mp4 has 11,000,000 bytes, above the limit of 10 * 1024 * 1024 = 10,485,760. It stands
    // between two small files, so the pick has to go on after refusing it.
    const QStringList paths{scene.file("회의록.pdf", 2048, 'p'),
                            scene.file("video.mp4", 11 * 1000 * 1000),
                            scene.file("photo.JPG", 500, 'j')};
    answerNextFileDialog(paths);
    const auto picked = runTask(pickComposeAttachments(&scene.window));
    ASSERT_TRUE(picked);
    EXPECT_EQ(namesOf(*picked), (QStringList{"회의록.pdf", "photo.JPG"}));
    EXPECT_EQ(picked->at(0).content, QByteArray(2048, 'p'));
    EXPECT_EQ(picked->at(0).mimeType, QStringLiteral("application/pdf"));
    // The content is 500 times 'j', which is no JPEG data, so the type has to follow from the
    // name, and the capital extension must not matter.
    EXPECT_EQ(picked->at(1).mimeType, QStringLiteral("image/jpeg"));
    EXPECT_EQ(scene.snackTexts(), QStringList{"video.mp4은 10MB를 초과해 첨부할 수 없습니다."});
}

TEST(ComposeAttachmentPicking, TheLimitIsTenMebibytesExactlyAndEmptyFilesGoQuietly) {
    PickScene scene;
    // The limit itself is still accepted: 10,485,760 bytes attach, one byte more is refused.
    const QStringList paths{scene.file("empty.txt", 0), scene.file("at-limit.bin", 10485760),
                            scene.file("over-limit.bin", 10485761)};
    answerNextFileDialog(paths);
    const auto picked = runTask(pickComposeAttachments(&scene.window));
    ASSERT_TRUE(picked);
    EXPECT_EQ(namesOf(*picked), QStringList{"at-limit.bin"});
    EXPECT_EQ(picked->first().content.size(), 10485760);
    // The empty file is missing from the pick and from the messages too.
    EXPECT_EQ(scene.snackTexts(),
              QStringList{"over-limit.bin은 10MB를 초과해 첨부할 수 없습니다."});

    // A cancelled dialog is none, not an empty pick.
    answerNextFileDialog({});
    EXPECT_FALSE(runTask(pickComposeAttachments(&scene.window)));
}

TEST(ComposeAttachmentPicking, AnInlineImageComesBackAsADataUrlWithinTheLimit) {
    PickScene scene;
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a");
    // file() can only repeat one character, so it creates the file empty and the block below
    // writes the real bytes. The block's end closes the file before the picker opens it.
    const QString small = scene.file("dot.PNG", 0);
    {
        QFile out(small);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(png);
    }
    QStringList filters;
    answerNextFileDialog({small}, &filters);
    EXPECT_EQ(runTask(pickComposeInlineImage(&scene.window)),
              QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
    // The image picker offers the formats a message body shows, and only those.
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(filters[0].endsWith(QStringLiteral("(*.jpg *.jpeg *.png *.gif *.webp)")))
        << filters[0].toStdString();

    // One byte above the limit gives no image, and a message worded differently from the one for
    // attachments.
    answerNextFileDialog({scene.file("huge.png", 10485761)});
    EXPECT_FALSE(runTask(pickComposeInlineImage(&scene.window)));
    EXPECT_EQ(scene.snackTexts(), QStringList{"본문 이미지는 10MB 이하만 추가할 수 있습니다."});

    answerNextFileDialog({scene.file("blank.gif", 0)});
    EXPECT_FALSE(runTask(pickComposeInlineImage(&scene.window)));
}

TEST(ComposeAttachmentPicking, PickerBoxAsksAndTheStripRemovesByItsButtons) {
    PickScene scene;
    auto* area = new AttachmentPickerArea(&scene.window);
    QSignalSpy asked(area, &AttachmentPickerArea::pickRequested);
    auto* box = area->findChild<QPushButton*>(QStringLiteral("compose-attachment-picker"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->height(), 56);
    // A child added to a window already on screen stays hidden until it is shown itself.
    area->show();
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(asked.size(), 1);

    auto* strip = new ComposeAttachmentList(&scene.window);
    QSignalSpy removed(strip, &ComposeAttachmentList::removeRequested);
    // Both entries share a name, so only the position can tell which one to remove; the second
    // button must report index 1.
    strip->setAttachments({{"a.txt", "x", "text/plain"}, {"a.txt", "yy", "text/plain"}});
    strip->show();
    auto buttons = strip->findChildren<QWidget*>(QStringLiteral("compose-attachment-remove"));
    ASSERT_EQ(buttons.size(), 2);
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][0].toInt(), 1);
}

TEST(ComposeAttachmentPicking, AWindowClosedWhileTheDialogIsOpenEndsThePickWithNothing) {
    // The window is on the heap because the timer below deletes it in the middle of the pick.
    auto* window = new QWidget;
    window->resize(900, 600);
    window->show();
    QPointer<QWidget> watched(window);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The timer keeps firing every 10 ms. It waits until a file dialog is visible, and the
            // check of watched, which turns null with the window, prevents a second delete.
            if (qobject_cast<QFileDialog*>(widget) && widget->isVisible() && watched) {
                delete watched.data();
                return;
            }
        }
    });
    closer.start(10);
    EXPECT_FALSE(runTask(pickComposeAttachments(window), std::chrono::seconds(10)));
    // Shows that the pick ended because the window went, not because the dialog returned nothing
    // by itself.
    EXPECT_FALSE(watched);
}
