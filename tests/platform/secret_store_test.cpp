/*
 * Writes, reads and deletes one entry through the keychain library, then expects a further read to
 * report it as not found. Each step depends on the one before, so ASSERT ends the test at the
 * first failed job.
 */
#include <QEventLoop>
#include <QTimer>
#include <QUuid>
#include <qt6keychain/keychain.h>

#include <gtest/gtest.h>

namespace {

// Runs one keychain job to its end; returns its error code.
QKeychain::Error run(QKeychain::Job& job) {
    // The jobs live on the test's stack, so they must not delete themselves when finished.
    job.setAutoDelete(false);
    // Without a usable secret store the job must fail, not fall back to plain text.
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error();
}

} // namespace

TEST(SecretStore, WritesReadsAndDeletesInTheRealStore) {
    const QString service = QStringLiteral("brindle-test");
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);

    QKeychain::WritePasswordJob write(service);
    write.setKey(key);
    write.setTextData(QStringLiteral("비밀 value"));
    ASSERT_EQ(run(write), QKeychain::NoError) << write.errorString().toStdString();

    QKeychain::ReadPasswordJob read(service);
    read.setKey(key);
    ASSERT_EQ(run(read), QKeychain::NoError) << read.errorString().toStdString();
    EXPECT_EQ(read.textData(), QStringLiteral("비밀 value"));

    QKeychain::DeletePasswordJob remove(service);
    remove.setKey(key);
    ASSERT_EQ(run(remove), QKeychain::NoError) << remove.errorString().toStdString();

    QKeychain::ReadPasswordJob gone(service);
    gone.setKey(key);
    EXPECT_EQ(run(gone), QKeychain::EntryNotFound);
}
