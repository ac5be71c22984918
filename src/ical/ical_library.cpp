/*
 * Opens libical on first use and looks up each listed function by name, handing out the table only
 * when it is complete. The public calls share one result, filled once under std::call_once and not
 * changed afterwards. The macro below must come before the header, or the names looked up here
 * would turn into calls through the table.
 */
#define MARVOLIN_ICAL_LOADER
#include "ical/ical_library.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace {

// The library's run-time name, from the major version of the headers built against.
const std::string kLibraryName = "libical.so." + std::to_string(ICAL_MAJOR_VERSION);

struct Loaded {
    IcalFunctions functions;
    bool ok = false;
    std::string error;
};

const Loaded& Load() {
    static Loaded loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept for the rest of the run: pointers into it are handed out.
        void* library = dlopen(kLibraryName.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!library) {
            const char* why = dlerror();
            // dlerror may return null, and a std::string must not be built from a null pointer.
            loaded.error = why ? why : kLibraryName;
            return;
        }
        bool all = true;
#undef MARVOLIN_ICAL_FIND
// A missing name does not stop the search, so the error text names the last one missing.
#define MARVOLIN_ICAL_FIND(name)                                                          \
        loaded.functions.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
        if (!loaded.functions.name) {                                                     \
            all = false;                                                                  \
            loaded.error = kLibraryName + " has no " #name;                  \
        }
        MARVOLIN_ICAL_FUNCTIONS(MARVOLIN_ICAL_FIND)
#undef MARVOLIN_ICAL_FIND
        loaded.ok = all;
    });
    return loaded;
}

}  // namespace

const IcalFunctions* IcalLibrary() {
    const Loaded& l = Load();
    return l.ok ? &l.functions : nullptr;
}

bool IcalLibraryLoaded() { return Load().ok; }

const char* IcalLibraryError() { return Load().error.c_str(); }
