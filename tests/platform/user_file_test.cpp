// Files read on the user's word: only regular files within the limit, and
// never a wait on a named pipe or a device.
#include "platform/user_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(ReadUserFile, OnlyRegularFilesWithinTheLimit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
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
    EXPECT_TRUE(ProbeUserFile(small, 100).ok());
    // The reason names what stands at the path; the probe, which reads
    // nothing, says the same as the read.
    const struct {
        QString path;
        UserFileRead::Status status;
        const char* reason;
    } refused[] = {
        {big, UserFileRead::TooLarge, "larger than"},
        {fifo, UserFileRead::NotRegular, "not a regular file but a named pipe"},
        {"/dev/zero", UserFileRead::NotRegular, "not a regular file but a character device"},
        {"/dev/urandom", UserFileRead::NotRegular, "not a regular file but a character device"},
        {dir.path(), UserFileRead::NotRegular, "not a regular file but a folder"},
        {dir.filePath("none"), UserFileRead::Missing, "no such file"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path.toStdString());
        for (const UserFileRead& r : {ReadUserFile(c.path, 100), ProbeUserFile(c.path, 100)}) {
            EXPECT_EQ(r.status, c.status);
            EXPECT_TRUE(r.bytes.isEmpty());
            EXPECT_TRUE(r.Reason().startsWith(QLatin1String(c.reason))) << r.Reason().toStdString();
        }
    }
    // A named pipe taken as a file, with no program writing to it, is not an empty file.
    const UserFileRead unwritten = ReadUserFile(fifo, 100, PipeUse::Taken, 100);
    EXPECT_EQ(unwritten.status, UserFileRead::PipeWithoutWriter);
    EXPECT_EQ(unwritten.Reason(), "a named pipe that no program writes to");
}

TEST(ReadUserFile, APipeIsReadOnlyWhenAskedForAndNeverWaitedForLong) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const QString end = QStringLiteral("/dev/fd/%1").arg(fds[0]);
    EXPECT_EQ(ReadUserFile(end, 100).status, UserFileRead::NotRegular);  // the clock's own reads
    // A writer that stays without writing: given up after the wait.
    EXPECT_EQ(ReadUserFile(end, 100, PipeUse::Taken, 100).status, UserFileRead::Unreadable);
    ASSERT_EQ(write(fds[1], "data", 4), 4);
    close(fds[1]);
    const UserFileRead read = ReadUserFile(end, 100, PipeUse::Taken, 100);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.bytes, QByteArray("data"));
    close(fds[0]);

    // The pipe of a command that wrote nothing is an empty file.
    ASSERT_EQ(pipe(fds), 0);
    close(fds[1]);
    const UserFileRead nothing = ReadUserFile(QStringLiteral("/dev/fd/%1").arg(fds[0]), 100, PipeUse::Taken, 100);
    EXPECT_TRUE(nothing.ok());
    EXPECT_TRUE(nothing.bytes.isEmpty());
    close(fds[0]);

    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], QByteArray(101, 'x').constData(), 101), 101);
    close(fds[1]);
    EXPECT_EQ(ReadUserFile(QStringLiteral("/dev/fd/%1").arg(fds[0]), 100, PipeUse::Taken).status, UserFileRead::TooLarge);
    close(fds[0]);
}
