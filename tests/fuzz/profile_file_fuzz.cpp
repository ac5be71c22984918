// The profile-file reader, in every encoding it takes: what is read, written
// and read again is the same file.
#include "fuzz_check.h"
#include "platform/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ProfileFile first = ProfileFile::FromBytes(FuzzBytes(data, size));
    const QByteArray written = first.ToBytes();
    const ProfileFile second = ProfileFile::FromBytes(written);
    FUZZ_CHECK(second.Sections() == first.Sections());
    FUZZ_CHECK(second.HeaderLines() == first.HeaderLines());
    for (const QString& s : first.Sections()) {
        FUZZ_CHECK(second.Keys(s) == first.Keys(s));
        for (const QString& k : first.Keys(s))
            FUZZ_CHECK(second.GetString(s, k, QString(), 1 << 20) == first.GetString(s, k, QString(), 1 << 20));
    }
    FUZZ_CHECK(second.ToBytes() == written);
    return 0;
}
