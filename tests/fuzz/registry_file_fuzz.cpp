// The registry-file importer: what is imported, exported and imported again
// is the same key tree.
#include "fuzz_check.h"
#include "platform/memory_registry.h"
#include "store/registry_file.h"

#include <algorithm>

// Turns arbitrary bytes into a key tree, then compares the trees of two successive imports through
// their exported text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryRegistry first;
    const RegistryImportResult r = ImportRegistryText(FuzzBytes(data, size), first);
    // Rejected input is no failure, but rejecting our own export below is.
    if (!r.ok) return 0;
    const QString exported = ExportRegistryText(first);
    MemoryRegistry second;
    const RegistryImportResult again = ImportRegistryText(exported.toUtf8(), second);
    FUZZ_CHECK(again.ok);
    const QString exportedAgain = ExportRegistryText(second);
    if (exportedAgain != exported) {
        // Finds the first difference and prints it before the check aborts. If one text is a
        // prefix of the other, the ended one shows 0000: "ab" against "abc" gives position 2, 0000
        // / 0063.
        qsizetype at = 0;
        while (at < exported.size() && at < exportedAgain.size() && exported[at] == exportedAgain[at]) ++at;
        std::fprintf(stderr, "exports differ at %lld (%04x / %04x) after: %s\n", static_cast<long long>(at),
                     at < exported.size() ? exported[at].unicode() : 0u,
                     at < exportedAgain.size() ? exportedAgain[at].unicode() : 0u,
                     exported.mid(std::max<qsizetype>(0, at - 60), 60).toUtf8().constData());
    }
    FUZZ_CHECK(exportedAgain == exported);
    return 0;
}
