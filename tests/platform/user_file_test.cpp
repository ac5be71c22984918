// Files read on the user's word: only regular files within the limit, and
// never a wait on a named pipe or a device.
#include "platform/user_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Checks ReadUserFile by the status, bytes and reason it returns, with a limit of 100 bytes
// throughout. The first test covers paths on disk and devices, the second a pipe of this process
// reached through /dev/fd, which is read only when PipeUse::Taken is passed.
TEST(ReadUserFile, OnlyRegularFilesWithinTheLimit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain blocking open of the fifo would hang the test, as it has no writer.
    const QString small = dir.filePath("small.ini"), big = dir.filePath("big.ini"), fifo = dir.filePath("fifo");
    for (const auto& [path, bytes] : {std::pair{small, QByteArray("[A]\r\nB=1\r\n")}, std::pair{big, QByteArray(101, 'x')}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);  // nobody ever writes to it

    const UserFileRead read = ReadUserFile(small, 100);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.bytes, QByteArray("[A]\r\nB=1\r\n"));
    // The big file is 101 bytes, one over the limit. /dev/zero never ends, yet the expected status
    // is NotRegular and not TooLarge, so the kind of file has to decide before the size does.
    const struct {
        QString path;
        UserFileRead::Status status;
    } refused[] = {
        {big, UserFileRead::TooLarge},           {fifo, UserFileRead::NotRegular},
        {"/dev/zero", UserFileRead::NotRegular}, {"/dev/urandom", UserFileRead::NotRegular},
        {dir.path(), UserFileRead::NotRegular},  {dir.filePath("none"), UserFileRead::Missing},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path.toStdString());
        const UserFileRead r = ReadUserFile(c.path, 100);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.bytes.isEmpty());
        EXPECT_FALSE(r.Reason().isEmpty());
    }
}

TEST(ReadUserFile, APipeIsReadOnlyWhenAskedForAndNeverWaitedForLong) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const QString end = QStringLiteral("/dev/fd/%1").arg(fds[0]);
    EXPECT_EQ(ReadUserFile(end, 100).status, UserFileRead::NotRegular);  // the clock's own reads
    // A writer that stays without writing: given up after the wait.
    EXPECT_EQ(ReadUserFile(end, 100, PipeUse::Taken, 100).status, UserFileRead::Unreadable);
    ASSERT_EQ(write(fds[1], "data", 4), 4);
    // The read ends only when no write end is open any more, and this process holds the only one,
    // so it is closed before reading.
    close(fds[1]);
    const UserFileRead read = ReadUserFile(end, 100, PipeUse::Taken, 100);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.bytes, QByteArray("data"));
    close(fds[0]);

    ASSERT_EQ(pipe(fds), 0);
    // 101 bytes fit into the pipe's buffer, so this write returns although nobody is reading yet.
    ASSERT_EQ(write(fds[1], QByteArray(101, 'x').constData(), 101), 101);
    close(fds[1]);
    EXPECT_EQ(ReadUserFile(QStringLiteral("/dev/fd/%1").arg(fds[0]), 100, PipeUse::Taken).status, UserFileRead::TooLarge);
    close(fds[0]);
}
