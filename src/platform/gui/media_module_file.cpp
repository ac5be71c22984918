/*
 * Opens a module file once and judges the file itself through that descriptor: its kind and
 * rights, then the folders above it, the ELF headers, and last the build id. The checks return a
 * reason as text, empty for a pass, and the first reason given ends the opening. CheckElf collects
 * the note segments that BuildIdFromNotes reads, and must run first because it establishes that
 * they lie inside the file.
 */
#include "platform/gui/media_module_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);
using Nhdr = ElfW(Nhdr);

// Succeeds only when all `size` bytes were read. pread may deliver fewer, so the loop goes on
// behind what it got; an interrupted call is repeated, and the end of the file counts as failure.
bool ReadAt(int fd, void* into, size_t size, off_t at) {
    auto* p = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = pread(fd, p, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
        at += n;
    }
    return true;
}

// The program's own ELF header: the module must be built for the same machine.
const Ehdr* OwnHeader() {
    // Read once and kept for the process. A failed read leaves zeros, which fail the magic test
    // below, so the caller gets null.
    static const Ehdr header = [] {
        Ehdr h{};
        const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            if (!ReadAt(fd, &h, sizeof h, 0)) h = Ehdr{};
            close(fd);
        }
        return h;
    }();
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 ? &header : nullptr;
}

// Owned by root or this user, and writable by nobody else: others never,
// a group only when it is the user's own. A folder with the sticky bit may
// be open to all: nobody may replace what the user has in it.
QString Untrusted(const struct stat& st, bool folder) {
    if (st.st_uid != 0 && st.st_uid != getuid()) return QStringLiteral("belongs to another user");
    // Stands after the owner test, so a sticky folder must still belong to root or this user.
    if (folder && (st.st_mode & S_ISVTX)) return QString();
    if (st.st_mode & S_IWOTH) return QStringLiteral("may be written by every user");
    if ((st.st_mode & S_IWGRP) && st.st_gid != getgid()) return QStringLiteral("may be written by a group");
    return QString();
}

// Climbs from the file's folder to the root and stops at the first folder refused. The starting
// path has its links resolved, so each step up reaches the real parent.
QString CheckFolders(const QString& path) {
    QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    if (folder.isEmpty()) return QStringLiteral("its folder cannot be found");
    for (;;) {
        struct stat st{};
        if (stat(QFile::encodeName(folder).constData(), &st) != 0) return folder + QStringLiteral(" cannot be read");
        if (const QString why = Untrusted(st, true); !why.isEmpty()) return QStringLiteral("its folder %1 %2").arg(folder, why);
        if (folder == QLatin1String("/")) return QString();
        folder = QFileInfo(folder).absolutePath();
    }
}

// What is wrong with the ELF file at `fd` of `size` bytes; empty when it is a
// complete shared object for this machine. `notes` gets its note segments.
QString CheckElf(int fd, off_t size, std::vector<Phdr>& notes) {
    Ehdr h{};
    if (size < off_t(sizeof h) || !ReadAt(fd, &h, sizeof h, 0) || std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0)
        return QStringLiteral("is no shared library (not an ELF file)");
    const Ehdr* own = OwnHeader();
    if (own && (h.e_ident[EI_CLASS] != own->e_ident[EI_CLASS] || h.e_ident[EI_DATA] != own->e_ident[EI_DATA] ||
                h.e_machine != own->e_machine))
        return QStringLiteral("is built for another machine (ELF class %1, machine %2; the program's: class %3, machine %4)")
            .arg(h.e_ident[EI_CLASS])
            .arg(h.e_machine)
            .arg(own->e_ident[EI_CLASS])
            .arg(own->e_machine);
    // The entry size must match because the loop below steps through the table by sizeof(Phdr).
    if (h.e_type != ET_DYN || h.e_phentsize != sizeof(Phdr)) return QStringLiteral("is no shared library");
    // Every part the headers name must lie inside the file.
    auto needs = [&](std::uint64_t offset, std::uint64_t length) {
        // The first test catches a sum that wraps: offset 0xFFFFFFFFFFFFFFF0 plus length 0x20
        // gives 0x10, which the second test alone would let through.
        return offset + length < offset || offset + length > std::uint64_t(size);
    };
    const auto incomplete = [&](std::uint64_t end) {
        return QStringLiteral("is incomplete (%1 bytes, but its headers name %2)").arg(size).arg(end);
    };
    if (needs(h.e_phoff, std::uint64_t(h.e_phnum) * sizeof(Phdr))) return incomplete(h.e_phoff + h.e_phnum * sizeof(Phdr));
    if (h.e_shoff != 0 && needs(h.e_shoff, std::uint64_t(h.e_shnum) * h.e_shentsize))
        return incomplete(h.e_shoff + std::uint64_t(h.e_shnum) * h.e_shentsize);
    for (int i = 0; i < h.e_phnum; ++i) {
        Phdr p{};
        if (!ReadAt(fd, &p, sizeof p, off_t(h.e_phoff + i * sizeof(Phdr)))) return incomplete(h.e_phoff);
        // Uses the size in the file, not the size in memory, which may rightly be larger for
        // zero-filled data.
        if (needs(p.p_offset, p.p_filesz)) return incomplete(p.p_offset + p.p_filesz);
        if (p.p_type == PT_NOTE) notes.push_back(p);
    }
    return QString();
}

QByteArray BuildIdFromNotes(int fd, const std::vector<Phdr>& notes) {
    for (const Phdr& p : notes) {
        std::uint64_t at = p.p_offset;
        const std::uint64_t end = p.p_offset + p.p_filesz;
        while (at + sizeof(Nhdr) <= end) {
            Nhdr n{};
            if (!ReadAt(fd, &n, sizeof n, off_t(at))) return {};
            const std::uint64_t name = at + sizeof n;
            // Name and descriptor are each padded to 4 bytes. A note at 0x200 with a 4-byte name
            // and a 20-byte descriptor has its name at 0x20C, its descriptor at 0x210 and the next
            // note at 0x224.
            const std::uint64_t desc = name + ((n.n_namesz + 3) & ~3u);
            const std::uint64_t next = desc + ((n.n_descsz + 3) & ~3u);
            // Gives up on this segment only; the outer loop goes on with the next one.
            if (next > end || n.n_descsz > 64) break;
            char owner[4] = {};
            // The length 4 counts the terminating null of "GNU", which the comparison includes.
            if (n.n_type == NT_GNU_BUILD_ID && n.n_namesz == 4 && ReadAt(fd, owner, 4, off_t(name)) &&
                std::memcmp(owner, "GNU", 4) == 0) {
                QByteArray id(int(n.n_descsz), '\0');
                if (!ReadAt(fd, id.data(), n.n_descsz, off_t(desc))) return {};
                return id.toHex();
            }
            at = next;
        }
    }
    return {};
}

}  // namespace

QByteArray ElfBuildId(int fd) {
    struct stat st{};
    std::vector<Phdr> notes;
    if (fstat(fd, &st) != 0 || !CheckElf(fd, st.st_size, notes).isEmpty()) return {};
    return BuildIdFromNotes(fd, notes);
}

ModuleFile OpenModuleFile(const QString& path, const QByteArray& buildId) {
    ModuleFile m;
    // Every refusal leaves through here, so a result with a reason has its descriptor closed and
    // set to -1.
    const auto refuse = [&](const QString& why) {
        if (m.fd >= 0) close(m.fd);
        m.fd = -1;
        m.refusal = path + u' ' + why;
        return m;
    };
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer, which the regular file
    // test then refuses. O_NOFOLLOW covers only the last part of the path; CheckFolders resolves
    // links in the rest.
    m.fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (m.fd < 0) return refuse(QStringLiteral("cannot be opened (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st{};
    if (fstat(m.fd, &st) != 0 || !S_ISREG(st.st_mode)) return refuse(QStringLiteral("is not a regular file"));
    if (const QString why = Untrusted(st, false); !why.isEmpty()) return refuse(why);
    if (const QString why = CheckFolders(path); !why.isEmpty()) return refuse(QStringLiteral("is not safe to load: ") + why);
    std::vector<Phdr> notes;
    if (const QString why = CheckElf(m.fd, st.st_size, notes); !why.isEmpty()) return refuse(why);
    const QByteArray found = BuildIdFromNotes(m.fd, notes);
    // Compared byte by byte, and toHex() writes lowercase digits, so `buildId` must be lowercase
    // hexadecimal too.
    if (found != buildId)
        return refuse(QStringLiteral("comes from another build (build id %1, the program's module: %2)")
                          .arg(QString::fromLatin1(found.isEmpty() ? QByteArray("none") : found),
                               QString::fromLatin1(buildId)));
    return m;
}
