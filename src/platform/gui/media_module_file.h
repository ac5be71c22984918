// The checks on the media module's file before anything of it is mapped:
// the code in it runs as this user as soon as it is loaded, and a file cut
// short crashes the program when a page beyond its end is first touched.
#pragma once

#include <QByteArray>
#include <QString>

// The build id of the module this program was built with (hexadecimal),
// written at build time.
extern const char* const kMediaModuleBuildId;

// An opened module file that passed every check, or why it was refused.
struct ModuleFile {
    int fd = -1;      // open for reading; the caller closes it
    QString refusal;  // empty when `fd` may be loaded
};

// Opens `path` (never through a link) and checks it on the opened file: it
// and every folder above it belong to root or this user and no one else may
// write them (a folder with the sticky bit, such as /tmp, may be open to
// all); it is a complete ELF shared object for this program's machine; its
// build id is `buildId`. A refusal names the file and what is wrong.
ModuleFile OpenModuleFile(const QString& path, const QByteArray& buildId);

// The GNU build id of the ELF file open at `fd`, in hexadecimal; empty when
// it has none or is no complete ELF file.
QByteArray ElfBuildId(int fd);
