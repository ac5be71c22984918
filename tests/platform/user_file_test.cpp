// Files read on the user's word: only regular files within the limit, and
// never a wait on a named pipe or a device.
#include "platform/user_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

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
