/*
 * Drives the file drawer through clicks, typing and its own tasks against an emulated service,
 * then compares what the screen shows with the requests the service received. The fixture opens a
 * session, ties a controller to a root window and builds the drawer inside it. Tests seed files
 * before the screen opens and set a fault before the request that is to meet it, because both take
 * effect when a request arrives. Answers to file, save and delete dialogs are likewise prepared
 * ahead of the call that asks for them. A second fixture reuses the first to check the card grid
 * at several window sizes.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "base/detached_task.h"
#include "core/app_controller.h"
#include "files/file_detail_view.h"
#include "files/file_drawer_screen.h"
#include "files/file_share_dialog.h"
#include "files/file_tile.h"
#include "support/emulator_session_fixture.h"
#include "support/file_dialog_answer.h"
#include "support/run_task.h"
#include "ui/snack_bar.h"

// Lets gtest print a window size as 900x1400 when a test fails. It stands in the global namespace
// beside QSize, where argument-dependent lookup finds it from inside gtest.
std::ostream& operator<<(std::ostream& out, const QSize& size) {
    return out << size.width() << "x" << size.height();
}

using namespace brindle;
using namespace brindle::test;
using namespace std::chrono_literals;

namespace {

// Listing, uploading and deleting share this path and differ in their method, so a count of
// requests to it takes in all three.
const QString kFiles = QStringLiteral("/api/mailbox/files");

// The drawer in a window of its own, with the session of a fresh account.
class FileDrawerScreenTest : public EmulatorSessionFixture {
protected:
    void SetUp() override {
        openSession("drawer");
        controller.provideTo(&root);
        controller.sessionToken = token;
        root.resize(1100, 760);
    }

    // Returns once the first page has loaded, so a request count taken right afterwards already
    // includes one listing. The screen is a child of root, which deletes it.
    FileDrawerScreen* open() {
        auto* screen = new FileDrawerScreen(&root);
        screen->setGeometry(root.rect());
        root.show();
        screen->show();
        EXPECT_TRUE(waitUntil([screen] { return !screen->isLoading(); }));
        return screen;
    }

    // Names ending in .png become images and the others plain text. The reply lists the files in
    // the order of the names, with the ids and preview addresses the service gave them.
    Json seedNamed(const QStringList& names) {
        Json items = Json::array();
        for (const QString& name : names)
            items.push_back({{"name", name.toStdString()},
                             {"mimeType", name.endsWith(".png") ? "image/png" : "text/plain"}});
        return emulator.describeFiles(account.address, {{"items", items}});
    }

    // Sets the length with resize and writes no data, so even the 30 MiB file needs no buffer. The
    // file goes away with the temporary directory.
    QString file(const QString& name, qint64 size) {
        const QString path = dir.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.resize(size);
        return path;
    }

    static QStringList names(const FileDrawerScreen* screen) {
        QStringList found;
        for (const StoredFileInfo& file : screen->page().items)
            found.append(file.name);
        return found;
    }

    QString notice() { return SnackBar::of(&root)->text(); }

    // Later matches overwrite earlier ones, which leaves the body of the latest deletion, or an
    // empty string if there was none.
    std::string lastDeleteBody() {
        std::string body;
        for (const Json& request : emulator.requests(kFiles, token))
            if (request["method"] == "DELETE")
                body = request["body"];
        return body;
    }

    // Declared before root so that it is destroyed after root and the screens that root owns.
    AppController controller;
    QWidget root;
    QTemporaryDir dir;
};

} // namespace

TEST_F(FileDrawerScreenTest, TypingSendsOneSearchAndTheSameFilterNone) {
    seedNamed({"report.txt", "photo.png", "notes.txt"});
    FileDrawerScreen* screen = open();
    EXPECT_EQ(names(screen), (QStringList{"report.txt", "photo.png", "notes.txt"}));
    ASSERT_EQ(requestsOf(kFiles), 1u);

    auto* search = root.findChild<QLineEdit*>("file-drawer-search");
    QTest::keyClicks(search, "rep");
    // The pause is shorter than the wait before a search is sent, so both halves of the word must
    // end up in one request for "report".
    QTest::qWait(100);
    QTest::keyClicks(search, "ort");
    ASSERT_TRUE(waitUntil([&] { return requestsOf(kFiles) == 2; }));
    // The count is already 2 here. Waiting on gives a second request, such as a late one for the
    // full word, time to show itself.
    QTest::qWait(400);
    EXPECT_EQ(requestsOf(kFiles), 2u);
    EXPECT_EQ(emulator.requests(kFiles, token).back()["query"]["q"], "report");
    ASSERT_TRUE(waitUntil([&] { return !screen->isLoading(); }));
    EXPECT_EQ(names(screen), QStringList{"report.txt"});

    root.findChild<QPushButton*>("file-drawer-filter-all")->click();
    QTest::qWait(50);
    EXPECT_EQ(requestsOf(kFiles), 2u) << "the same filter sends nothing";
    // The search text stays in force: report.txt is no image and photo.png does not match
    // "report", so nothing is left. Had the filter dropped the search, photo.png would appear.
    root.findChild<QPushButton*>("file-drawer-filter-image")->click();
    ASSERT_TRUE(waitUntil([&] { return requestsOf(kFiles) == 3 && !screen->isLoading(); }));
    EXPECT_TRUE(names(screen).isEmpty());
    EXPECT_TRUE(root.findChild<QWidget*>("file-drawer-empty")->isVisible());
}

TEST_F(FileDrawerScreenTest, AnOlderQuerysLatePageIsDropped) {
    seedNamed({"a.txt", "b.png"});
    FileDrawerScreen* screen = open();
    fault({{"method", "GET"}, {"path", kFiles.toStdString()}, {"delayMs", 2000}});
    // Started without waiting, so the reload goes out first and takes the 2000 ms delay. The
    // filter's request then overtakes it and finishes while the reload is still on its way.
    startDetached(screen->loadFirstPage(), "reload");
    screen->setFilter("image");
    ASSERT_TRUE(waitUntil([&] { return !screen->isLoading(); }));
    EXPECT_EQ(names(screen), QStringList{"b.png"});
    // Waits beyond the delay of 2000 ms, so that the old page has had time to arrive before the
    // names are compared again.
    QTest::qWait(2300);
    EXPECT_EQ(names(screen), QStringList{"b.png"}) << "the delayed page of all files came late";
    // Opening, reload and filter make three. The older request really was sent, so its page is
    // dropped on arrival.
    EXPECT_EQ(requestsOf(kFiles), 3u);
}

TEST_F(FileDrawerScreenTest, UploadsKeepFilesWithinTheLimitAndReportInOrder) {
    FileDrawerScreen* screen = open();
    answerNextFileDialog({file("empty.txt", 0), file("ten.bin", 10 * 1024 * 1024),
                          file("thirty.bin", 30 * 1024 * 1024)});
    QStringList notices;
    // The snack bar holds one text at a time, so each new text is noted as the screen reports a
    // change; reading it at the end would miss the first notice.
    QObject::connect(screen, &FileDrawerScreen::changed, [&] {
        if (notices.isEmpty() || notices.back() != notice())
            notices.append(notice());
    });
    runTask(screen->uploadFiles(), 60s);
    // The last notice may come after the last change signal, so it is read once more. Blank texts
    // and repeats are then taken out, leaving the order of the distinct notices.
    notices.append(notice());
    notices.removeAll(QString());
    notices.removeDuplicates();
    EXPECT_EQ(notices, (QStringList{"비어 있거나 25MB를 넘는 파일은 제외했습니다.",
                                    "1개 파일을 올렸습니다."}));
    EXPECT_EQ(names(screen), QStringList{"ten.bin"});
    EXPECT_FALSE(screen->isUploading());
    // Three files were picked, but the empty one and the 30 MiB one were left out before the run,
    // so the count of finished files is 1.
    EXPECT_EQ(screen->uploadDone(), 1);

    // The limit includes its own value: 25 * 1024 * 1024 is 26,214,400 bytes and is accepted,
    // while one byte more is left out.
    answerNextFileDialog({file("max.bin", 26'214'400), file("over.bin", 26'214'401)});
    runTask(screen->uploadFiles(), 60s);
    EXPECT_EQ(emulator.fileUploads(account.address).back()["fileName"], "max.bin");
    EXPECT_EQ(emulator.fileUploads(account.address).size(), 2u);

    // When no file survives the check there is nothing to upload, and the notice states the rule
    // instead of reporting what was excluded.
    answerNextFileDialog({file("none.txt", 0)});
    runTask(screen->uploadFiles());
    EXPECT_EQ(notice(), "파일 한 개는 비어 있지 않은 25MB 이하 파일이어야 합니다.");
}

TEST_F(FileDrawerScreenTest, AFailedUploadLetsTheRunGoOnAndTheDrawerWork) {
    FileDrawerScreen* screen = open();
    const QString first = file("first.txt", 5);
    const QString second = file("second.txt", 5);
    const QString third = file("third.txt", 5);
    // The first upload's connection drops: the run goes on with the others.
    fault({{"method", "POST"}, {"path", kFiles.toStdString()}, {"dropConnection", true}});
    answerNextFileDialog({first, second, third});
    runTask(screen->uploadFiles());
    // Files that failed count as done too: one lost its connection and two were stored, which
    // makes three.
    EXPECT_EQ(screen->uploadDone(), 3);
    EXPECT_FALSE(screen->isUploading());
    EXPECT_FALSE(root.findChild<QWidget*>("file-drawer-upload-overlay")->isVisible());
    // The failure's notice, led by the file name, must still stand at the end, although two later
    // uploads succeeded.
    EXPECT_TRUE(notice().startsWith("first.txt: ")) << notice().toStdString();
    EXPECT_EQ(names(screen), (QStringList{"third.txt", "second.txt"}));

    fault({{"method", "POST"},
           {"path", kFiles.toStdString()},
           {"status", 413},
           {"body", {{"message", "파일 보관 용량이 부족합니다."}}}});
    answerNextFileDialog({first, third});
    runTask(screen->uploadFiles());
    EXPECT_EQ(notice(), "first.txt: 파일 보관 용량이 부족합니다.");
    // The first run stored two files and this one adds third.txt again. An equal name makes a
    // further file and replaces nothing, so 2 + 1 gives 3.
    EXPECT_EQ(screen->page().manualFileCount, 3);
}

TEST_F(FileDrawerScreenTest, DeletesAskAndSendTheSelectionOrAll) {
    seedNamed({"mail.txt"});
    FileDrawerScreen* screen = open();
    auto* deleteAll = root.findChild<QPushButton*>("file-drawer-delete-all");
    auto* deleteSelected = root.findChild<QPushButton*>("file-drawer-delete-selected");
    EXPECT_FALSE(deleteAll->isEnabled()) << "no uploads, only mail files";
    EXPECT_FALSE(deleteSelected->isEnabled());

    const QString a = file("a.txt", 3);
    const QString b = file("b.txt", 3);
    answerNextFileDialog({a, b});
    runTask(screen->uploadFiles());
    ASSERT_EQ(names(screen), (QStringList{"b.txt", "a.txt", "mail.txt"}));
    EXPECT_TRUE(deleteAll->isEnabled());

    QStringList titles;
    bool answer = false;
    // Takes the place of the confirmation dialog. It reads answer through a reference at each
    // call, so changing the variable later turns the same confirmer from no to yes.
    screen->setDeleteConfirmer([&](QWidget*, QString title, QString) -> QCoro::Task<bool> {
        titles.append(title);
        co_return answer;
    });
    // New uploads come first in the list, which puts a.txt at index 1, between b.txt and mail.txt.
    // The id is copied because the list changes with the deletion.
    const QString aId = screen->page().items[1].id;
    FileTile* tile = screen->tileOf(aId);
    ASSERT_TRUE(tile);
    QTest::mouseClick(tile, Qt::LeftButton);
    EXPECT_TRUE(screen->selection().isSelected(aId));
    EXPECT_TRUE(deleteSelected->isEnabled());
    runTask(screen->deleteFiles(false));
    EXPECT_EQ(titles.back(), "1개 파일을 삭제할까요?");
    EXPECT_EQ(names(screen).size(), 3) << "answered no";

    answer = true;
    runTask(screen->deleteFiles(false));
    EXPECT_EQ(lastDeleteBody(), "{\"itemIds\":[\"" + aId.toStdString() + "\"]}");
    EXPECT_EQ(names(screen), (QStringList{"b.txt", "mail.txt"}));
    // The ids of deleted files must leave the selection, or a later deletion would name files that
    // are gone.
    EXPECT_TRUE(screen->selection().selected().isEmpty());
    EXPECT_EQ(notice(), "파일 삭제를 처리했습니다.");

    // The argument true asks for all instead of the selection, and the body then carries no ids.
    // The mail file stays, since this deletion reaches uploaded files.
    runTask(screen->deleteFiles(true));
    EXPECT_EQ(titles.back(), "파일을 모두 삭제할까요?");
    EXPECT_EQ(lastDeleteBody(), "{\"all\":true}");
    EXPECT_EQ(names(screen), QStringList{"mail.txt"});
}

TEST_F(FileDrawerScreenTest, FurtherPagesLoadOneAtATimeAndRepeatedFilesStayInPlace) {
    QStringList many;
    for (int i = 0; i < 70; ++i)
        many.append(QStringLiteral("f%1.txt").arg(i, 2, 10, QChar(u'0')));
    seedNamed(many);
    // In a small window the 60 cards of the first page reach far below the view, so the drawer
    // does not start the next page before the test does.
    root.resize(700, 500);
    FileDrawerScreen* screen = open();
    ASSERT_EQ(screen->page().items.size(), 60);
    EXPECT_TRUE(screen->page().hasMore);
    const QString firstId = screen->page().items[0].id;

    startDetached(screen->loadNextPage(), "next");
    // The first call is still under way, so this one must send nothing. The 60 loaded files and
    // the 10 remaining ones make 70 with two requests in total.
    startDetached(screen->loadNextPage(), "again");
    ASSERT_TRUE(waitUntil([&] { return !screen->isLoadingMore(); }));
    EXPECT_EQ(screen->page().items.size(), 70);
    EXPECT_FALSE(screen->page().hasMore);
    EXPECT_EQ(requestsOf(kFiles), 2u) << "one further page at a time";
    runTask(screen->loadNextPage());
    EXPECT_EQ(requestsOf(kFiles), 2u) << "none without more";
    EXPECT_EQ(screen->page().items[0].id, firstId);

    // Saves pictures of the drawer in two languages at three widths if the variable names a
    // directory. Nothing is asserted here, and a normal run skips it.
    if (const QByteArray shots = qgetenv("BRINDLE_SHOT_DIR"); !shots.isEmpty()) {
        for (const auto& [language, tag] :
             {std::pair{QLocale::Korean, "ko"}, {QLocale::English, "en"}}) {
            root.setLocale(QLocale(language));
            for (const int width : {560, 900, 1400}) {
                root.resize(width, 760);
                screen->setGeometry(root.rect());
                QTest::qWait(100);
                screen->grab().save(
                    QDir(QString::fromUtf8(shots))
                        .filePath(QStringLiteral("drawer-%1-%2.png").arg(tag).arg(width)));
            }
        }
    }
}

TEST_F(FileDrawerScreenTest, DownloadsProposeASafeNameAndSaveWhole) {
    emulator.describeFiles(
        account.address, {{"items",
                           {{{"name", "../../x"}, {"mimeType", "text/plain"}, {"content", "bytes"}},
                            {{"name", "b.txt"}, {"mimeType", "text/plain"}}}}});
    FileDrawerScreen* screen = open();
    QStringList proposed;
    QString target = dir.filePath("saved.txt");
    // Stands in for the save dialog and returns whatever target holds at that moment. An empty
    // path means that the user cancelled.
    screen->setSavePathPicker([&](QWidget*, QString, QString name) {
        proposed.append(name);
        return target;
    });
    const StoredFileInfo file = screen->page().items[0];
    // The list keeps the name as it is stored, path parts included. Cutting it to its last part
    // happens for the proposed file name, where "../../x" becomes "x".
    ASSERT_EQ(file.name, "../../x");
    runTask(screen->downloadFile(file));
    EXPECT_EQ(proposed, QStringList{"x"});
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "bytes");

    // The bytes are requested before a path is asked for, so a failing request ends the download
    // with no dialog and no file.
    fault({{"path", file.downloadUrl.toStdString()}, {"status", 500}});
    target = dir.filePath("failed.txt");
    runTask(screen->downloadFile(file));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(notice(), "파일을 내려받지 못했습니다.");
    EXPECT_EQ(proposed.size(), 1) << "no save dialog after a failed request";

    target.clear();
    runTask(screen->downloadFile(file));
    EXPECT_EQ(proposed.size(), 2) << "cancelled: nothing written, nothing shown";
}

TEST_F(FileDrawerScreenTest, MenuDeleteReplacesTheSelectionWithItsFile) {
    seedNamed({"a.txt", "b.txt", "c.txt"});
    FileDrawerScreen* screen = open();
    screen->selectTile(0);
    screen->selectTile(1);
    ASSERT_EQ(screen->selection().selected().size(), 2);
    screen->setDeleteConfirmer(
        [](QWidget*, QString, QString) -> QCoro::Task<bool> { co_return false; });
    const StoredFileInfo third = screen->page().items[2];
    // The menu acts on a file outside the selection, so the selection must become that file alone.
    // If it were merely added, a confirmed deletion would take a.txt and b.txt as well.
    runTask(screen->applyFileAction(third, FileDrawerScreen::FileAction::remove));
    EXPECT_EQ(screen->selection().selected(), QSet<QString>{third.id});
    EXPECT_EQ(screen->page().items.size(), 3) << "cancelled";
}

TEST_F(FileDrawerScreenTest, TheShareDialogMakesChangesAndWithdrawsALink) {
    seedNamed({"a.txt"});
    FileDrawerScreen* screen = open();
    const StoredFileInfo file = screen->page().items[0];
    bool closed = false;
    // The lambda is kept in a variable because its coroutine goes on using the captures after it
    // is suspended. The test waits for closed before it ends, so the captured locals are still
    // there when the coroutine resumes.
    auto sharing = [&]() -> QCoro::Task<> {
        auto task = screen->openShareDialog(file);
        co_await task;
        closed = true;
    };
    startDetached(sharing(), "share");
    FileShareDialog* dialog = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (dialog = root.findChild<FileShareDialog*>()) != nullptr; }));
    auto* main = dialog->findChild<QPushButton*>("file-share-save");
    auto* withdraw = dialog->findChild<QPushButton*>("file-share-withdraw");
    auto* copy = dialog->findChild<QPushButton*>("file-share-copy");
    EXPECT_EQ(main->text(), "공유 링크 만들기");
    EXPECT_FALSE(withdraw->isVisible());
    EXPECT_FALSE(copy->isVisible());

    dialog->chooseAccess("public");
    main->click();
    // Checked right after the click, with no events handled in between: the button must be locked
    // at once, so that a second click cannot start another save.
    EXPECT_TRUE(dialog->isSaving());
    EXPECT_EQ(main->text(), "저장 중");
    EXPECT_FALSE(main->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !dialog->isSaving(); }));
    EXPECT_EQ(main->text(), "설정 저장 및 새 링크 발급");
    EXPECT_TRUE(withdraw->isVisible());
    ASSERT_TRUE(copy->isVisible());
    EXPECT_TRUE(dialog->findChild<QLineEdit*>("file-share-link")->text().contains("/share/"));
    if (const QByteArray shots = qgetenv("BRINDLE_SHOT_DIR"); !shots.isEmpty())
        dialog->grab().save(QDir(QString::fromUtf8(shots)).filePath("share-dialog-ko.png"));
    copy->click();
    EXPECT_EQ(copy->text(), "복사됨");
    // Clicking again must leave the label as it is, not switch it back.
    copy->click();
    EXPECT_EQ(copy->text(), "복사됨");

    // The fault names this file's share route and the PATCH method, so it meets the next save and
    // leaves the withdrawal after it alone.
    fault({{"method", "PATCH"},
           {"status", 500},
           {"body", {{"message", "잠시 후"}}},
           {"path", ("/api/mailbox/files/" + file.id + "/share").toStdString()}});
    main->click();
    ASSERT_TRUE(waitUntil([&] { return !dialog->isSaving(); }));
    EXPECT_EQ(dialog->errorText(), "잠시 후");
    EXPECT_EQ(copy->text(), "복사됨") << "only a successful save clears it";

    withdraw->click();
    ASSERT_TRUE(waitUntil([&] { return !dialog->isSaving(); }));
    EXPECT_FALSE(dialog->shareInfo().enabled);
    EXPECT_FALSE(withdraw->isVisible());
    EXPECT_EQ(main->text(), "공유 링크 만들기");
    dialog->findChild<QPushButton*>("file-share-close")->click();
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    // The drawer's own list must have taken over the change made in the dialog. Withdrawing
    // removes the link but keeps the chosen access, so the file still says "public".
    const StoredFileInfo after = screen->page().items[0];
    EXPECT_FALSE(after.shareEnabled);
    EXPECT_FALSE(after.shareUrl);
    EXPECT_EQ(after.shareAccess, "public");
}

TEST_F(FileDrawerScreenTest, PreviewsLoadWithTheTokenOnlyFromTheServiceOrigin) {
    const Json seeded = seedNamed({"own.png", "direct.png", "redirected.png", "plain.png"});
    QStringList secondPaths;
    // Index 0 is left out and keeps its preview on the service itself. The others lead to a second
    // origin: directly over https, by a redirect, and directly over http.
    const std::pair<int, Json> pointed[] = {
        {1, {{"target", "preview"}, {"scheme", "https"}, {"via", "direct"}}},
        {2, {{"target", "preview"}, {"scheme", "https"}, {"via", "redirect"}}},
        {3, {{"target", "preview"}, {"scheme", "http"}, {"via", "direct"}}},
    };
    for (const auto& [index, how] : pointed) {
        const Json reply = emulator.pointFileAtSecondOrigin(
            account.address, QString::fromStdString(seeded[index]["id"]), how);
        secondPaths.append(QUrl(QString::fromStdString(reply["url"])).path());
    }
    FileDrawerScreen* screen = open();
    // Waits until each file has a tile with its preview. Previews from the second origin must load
    // as well, so a missing token is not a reason to skip them.
    ASSERT_TRUE(waitUntil([&] {
        for (const StoredFileInfo& file : screen->page().items) {
            FileTile* tile = screen->tileOf(file.id);
            if (!tile || !tile->hasPreview())
                return false;
        }
        return true;
    }));
    const QString own = QString::fromStdString(seeded[0]["previewUrl"]);
    EXPECT_EQ(emulator.requests(own, token).size(), 1u);
    for (const QString& path : secondPaths) {
        // One request per path shows that the preview was really fetched from there, and the
        // absent header shows that the token stayed behind, after a redirect too.
        const Json seen = emulator.secondOriginRequests(path);
        ASSERT_EQ(seen.size(), 1u) << path.toStdString();
        EXPECT_FALSE(seen[0]["headers"].contains("authorization")) << path.toStdString();
    }
}

TEST_F(FileDrawerScreenTest, TheDetailViewStepsThroughFilesAndZoomsImages) {
    emulator.describeFiles(account.address, {{"items",
                                              {{{"name", "a.png"}, {"mimeType", "image/png"}},
                                               {{"name", "b.txt"}, {"mimeType", "text/plain"}},
                                               {{"name", "c.txt"}, {"mimeType", "text/plain"}}}}});
    FileDrawerScreen* screen = open();
    const QList<StoredFileInfo> files = screen->page().items;
    // A copy of a real file with an id that the list does not hold, so the search for its position
    // must fail.
    StoredFileInfo unknown = files[0];
    unknown.id = "gone";
    screen->openFileDetail(unknown);
    EXPECT_FALSE(root.findChild<FileDetailView*>()) << "not loaded: nothing opens";

    screen->openFileDetail(files[0]);
    auto* view = root.findChild<FileDetailView*>();
    ASSERT_TRUE(view);
    auto* previous = view->findChild<QPushButton*>("file-detail-previous");
    auto* next = view->findChild<QPushButton*>("file-detail-next");
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    next->click();
    next->click();
    EXPECT_EQ(view->currentPosition(), 2);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    // A step past the last file is ignored; the position neither wraps round to 0 nor leaves the
    // list.
    view->showAdjacent(1);
    EXPECT_EQ(view->currentPosition(), 2);
    EXPECT_EQ(view->findChild<QLabel*>("file-detail-name")->text(), "c.txt");

    FileImageZoomView* zoom = view->zoomViewOf(0);
    ASSERT_TRUE(waitUntil([zoom] { return zoom->hasImage(); }));
    if (const QByteArray shots = qgetenv("BRINDLE_SHOT_DIR"); !shots.isEmpty()) {
        // Steps back to the image for the picture and then forward again, so the checks below find
        // the same position whether or not pictures are taken.
        view->showAdjacent(-2);
        root.grab().save(QDir(QString::fromUtf8(shots)).filePath("detail-ko.png"));
        view->showAdjacent(2);
    }
    // A positive wheel value zooms out. The scale is already at its lower bound of 1.0 and must
    // stay there.
    zoom->zoomByWheel(120);
    EXPECT_EQ(zoom->scale(), 1.0);
    // Negative values zoom in. The 25 notches run into the upper bound of 5.0, and the first notch
    // back must take effect at once, giving 4.8 on both axes.
    for (int notch = 0; notch < 25; ++notch)
        zoom->zoomByWheel(-120);
    EXPECT_EQ(zoom->scale(), 5.0);
    zoom->zoomByWheel(120);
    EXPECT_DOUBLE_EQ(zoom->transform().m11(), 4.8);
    EXPECT_DOUBLE_EQ(zoom->transform().m22(), 4.8);
    EXPECT_EQ(view->zoomViewOf(1)->scale(), 1.0) << "each page has its own scale";
    const QPointer<FileDetailView> guard(view);
    view->findChild<QPushButton*>("file-detail-close")->click();
    // Closing leaves the view to deferred deletion, which needs an event loop. Sending those
    // events here deletes it now, and the QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);

    QList<StoredFileInfo> one{files[1]};
    one[0].createdAt.reset();
    FilesApi api;
    // Built directly with a list of one, so there is no neighbour on either side. As a local it is
    // destroyed before root, its parent, and root does not delete it a second time.
    FileDetailView single(api, token, one, 0, {}, &root);
    EXPECT_FALSE(single.findChild<QPushButton*>("file-detail-previous")->isEnabled());
    EXPECT_FALSE(single.findChild<QPushButton*>("file-detail-next")->isEnabled());
    EXPECT_TRUE(single.findChild<QLabel*>("file-detail-meta")->text().endsWith("날짜 정보 없음"));
}

namespace {

// Counts the grid's resizes: once laid out, a still window resizes it no more.
class ResizeCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            ++count;
        // Returning false passes the event on, so the grid still handles the resizes that are
        // being counted.
        return false;
    }
};

// Windows where the 20 cards fill the view to within the scroll bar's room, at four
// widths, so that whether they fit turns on the bar; and two where they plainly do not.
class FileDrawerWindowSizeTest : public FileDrawerScreenTest,
                                 public ::testing::WithParamInterface<QSize> {
protected:
    // Waits 100 ms for the layout to come to rest and then counts resizes for 300 ms. A grid that
    // changes width as the bar comes and goes would keep counting up. Afterwards the bar must be
    // visible exactly when the content is taller than the view.
    void expectSettled(FileDrawerScreen* screen, const char* what) {
        auto* grid = screen->findChild<QWidget*>("file-drawer-grid");
        auto* scroll = screen->findChild<QScrollArea*>("file-drawer-scroll");
        ASSERT_TRUE(grid && scroll);
        QTest::qWait(100);
        ResizeCounter counter;
        grid->installEventFilter(&counter);
        QTest::qWait(300);
        grid->removeEventFilter(&counter);
        EXPECT_EQ(counter.count, 0) << what << ": the grid keeps resizing";
        const QWidget* viewport = scroll->viewport();
        EXPECT_EQ(scroll->verticalScrollBar()->isVisible(),
                  scroll->widget()->height() > viewport->height())
            << what;
        for (const FileTile* tile : grid->findChildren<FileTile*>()) {
            // Moves the card's rectangle into the viewport's coordinates, since its own geometry
            // is relative to the grid.
            const QRect inView(tile->mapTo(viewport, QPoint()), tile->size());
            EXPECT_LE(inView.right(), viewport->width()) << what << ": a card under the bar";
            EXPECT_LE(tile->geometry().bottom(), grid->height()) << what;
        }
    }
};

} // namespace

TEST_P(FileDrawerWindowSizeTest, TheGridSettlesWithPlaceholdersAndWithFiles) {
    QStringList twenty;
    for (int i = 0; i < 20; ++i)
        twenty.append(QStringLiteral("f%1.txt").arg(i));
    seedNamed(twenty);
    // The delay keeps the placeholders up for 1500 ms, while the first check takes about 400 ms.
    // The loading state is asserted before and after that check to prove that no files had
    // arrived.
    fault({{"method", "GET"}, {"path", kFiles.toStdString()}, {"delayMs", 1500}});
    root.resize(GetParam());
    // The screen is built here because open() waits for the files and would miss the placeholders.
    // As a child made before root is shown, it appears together with root.
    auto* screen = new FileDrawerScreen(&root);
    screen->setGeometry(root.rect());
    root.show();
    ASSERT_TRUE(screen->isLoading());
    expectSettled(screen, "placeholders");
    ASSERT_TRUE(screen->isLoading());

    ASSERT_TRUE(waitUntil([screen] { return !screen->isLoading(); }));
    ASSERT_EQ(screen->page().items.size(), 20);
    expectSettled(screen, "files");
    EXPECT_FALSE(screen->findChildren<FileTile*>().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(TallAndWide, FileDrawerWindowSizeTest,
                         ::testing::Values(QSize(900, 1400), QSize(1100, 1600), QSize(1300, 775),
                                           QSize(1400, 553), QSize(600, 1600), QSize(1400, 1800)),
                         [](const auto& info) {
                             // Names each case after its size, such as w900h1400, because gtest
                             // allows just letters, digits and underscores in these names.
                             return QStringLiteral("w%1h%2")
                                 .arg(info.param.width())
                                 .arg(info.param.height())
                                 .toStdString();
                         });
