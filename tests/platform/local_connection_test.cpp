// A local stream connection: one bounded line read from the event loop, and the
// client's connect and write, which never wait past their time.
#include "platform/local_connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

template <class F>
void SpinUntil(F done, int ms = 2000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A socket listening at `path`, with a queue of `backlog`; -1 when none could be made.
int ListenAt(const QString& path, int backlog) {
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, backlog) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

TEST(LocalConnectionRead, OneLineWithinTheLimitOrTheEnd) {
    constexpr qsizetype kLimit = 16;
    const struct {
        const char* name;
        std::vector<QByteArray> pieces;  // written one after the other, the event loop running between them
        bool peerCloses;
        std::optional<QByteArray> line;  // nullopt: ended
    } cases[] = {
        {"whole line", {"RAISE\n"}, false, QByteArray("RAISE\n")},
        {"line in pieces", {"TIM", "ER 3", "2\n"}, false, QByteArray("TIMER 32\n")},
        {"only the first line", {"A\nB\n"}, false, QByteArray("A\n")},
        {"line sent before the close", {"A\n"}, true, QByteArray("A\n")},
        {"line of the limit", {QByteArray(kLimit - 1, 'x') + '\n'}, false, QByteArray(kLimit - 1, 'x') + '\n'},
        {"line past the limit", {QByteArray(kLimit, 'x') + '\n'}, false, std::nullopt},
        {"endless line in pieces", {QByteArray(10, 'x'), QByteArray(10, 'x')}, false, std::nullopt},
        {"close without a line break", {"RAISE"}, true, std::nullopt},
        {"close before anything", {}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends), 0);
        LocalConnection reader(ends[0]);
        std::vector<QByteArray> lines;
        int endings = 0;
        QObject::connect(&reader, &LocalConnection::lineReceived, [&](const QByteArray& l) { lines.push_back(l); });
        QObject::connect(&reader, &LocalConnection::ended, [&] { ++endings; });
        reader.ReadOneLine(kLimit);
        for (const QByteArray& piece : c.pieces) {
            ASSERT_EQ(write(ends[1], piece.constData(), size_t(piece.size())), piece.size());
            SpinUntil([] { return false; }, 30);
        }
        if (c.peerCloses) close(ends[1]);
        SpinUntil([&] { return !lines.empty() || endings > 0; });
        SpinUntil([] { return false; }, 30);  // nothing more may come
        if (c.line) {
            EXPECT_EQ(lines, std::vector<QByteArray>{*c.line});
            EXPECT_EQ(endings, 0);
        } else {
            EXPECT_TRUE(lines.empty());
            EXPECT_EQ(endings, 1);
        }
        if (!c.peerCloses) close(ends[1]);
    }
}

TEST(LocalConnectionConnect, NobodyListeningIsToldApartFromABusyListener) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LocalConnection::Reach reach;

    EXPECT_FALSE(LocalConnection::Connect(dir.filePath("none.sock"), 1000, &reach));
    EXPECT_EQ(reach, LocalConnection::Reach::NobodyListens);
    QFile leftover(dir.filePath("left.sock"));  // a file that no socket is behind
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    EXPECT_FALSE(LocalConnection::Connect(leftover.fileName(), 1000, &reach));
    EXPECT_EQ(reach, LocalConnection::Reach::NobodyListens);

    // A listener that accepts nothing: its queue fills, and a further connect
    // waits its time out as a failure, never as a clock that is not there.
    const int listener = ListenAt(dir.filePath("busy.sock"), 0);
    ASSERT_GE(listener, 0);
    std::vector<std::unique_ptr<LocalConnection>> queued;
    for (int i = 0; i < 8; ++i) {
        auto c = LocalConnection::Connect(dir.filePath("busy.sock"), 0, &reach);
        if (!c) break;
        queued.push_back(std::move(c));
    }
    ASSERT_FALSE(queued.empty());
    ASSERT_EQ(reach, LocalConnection::Reach::Failed);
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(LocalConnection::Connect(dir.filePath("busy.sock"), 300, &reach));
    EXPECT_EQ(reach, LocalConnection::Reach::Failed);
    EXPECT_GE(waited.elapsed(), 290);
    EXPECT_LT(waited.elapsed(), 2000);

    // Once the clock takes one, the next start gets through and what it writes arrives.
    const int taken = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(taken, 0);
    const auto client = LocalConnection::Connect(dir.filePath("busy.sock"), 1000, &reach);
    ASSERT_TRUE(client);
    EXPECT_EQ(reach, LocalConnection::Reach::Connected);
    EXPECT_TRUE(fcntl(client->Descriptor(), F_GETFD) & FD_CLOEXEC);
    EXPECT_TRUE(fcntl(client->Descriptor(), F_GETFL) & O_NONBLOCK);
    close(taken);
    close(listener);
}

TEST(LocalConnectionWrite, BoundedAndSafeWhenThePeerGoes) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    LocalConnection writer(ends[0]);
    EXPECT_TRUE(writer.Write("RAISE\n", 1000));
    char got[8] = {};
    EXPECT_EQ(read(ends[1], got, sizeof got), 6);

    // A peer that reads nothing: the write gives up after its time.
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(writer.Write(QByteArray(16 * 1024 * 1024, 'x'), 300));
    EXPECT_GE(waited.elapsed(), 290);
    EXPECT_LT(waited.elapsed(), 2000);

    // A peer that went: a failed write, not a signal that ends the program.
    close(ends[1]);
    EXPECT_FALSE(writer.Write("RAISE\n", 1000));

    // Closing frees the descriptor at once, before the object goes.
    const int fd = writer.Descriptor();
    writer.Close();
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);
    EXPECT_FALSE(writer.Write("RAISE\n", 1000));
}

}  // namespace
