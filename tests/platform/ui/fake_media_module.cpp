// Libraries in the media module's place that the program must refuse. With
// MARVOLIN_FAKE_MODULE_ENTRIES the module's entry points are there but belong
// to another build (their version string differs, and they make no players);
// without it the library has none of them. With MARVOLIN_FAKE_MODULE_MARKS
// its code, as it is loaded, makes the file that MARVOLIN_FAKE_MODULE_MARK
// names: a module refused before loading never makes it.
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#ifdef MARVOLIN_FAKE_MODULE_MARKS
namespace {
__attribute__((constructor)) void MarkLoaded() {
    if (const char* mark = std::getenv("MARVOLIN_FAKE_MODULE_MARK"))
        if (std::FILE* f = std::fopen(mark, "w")) std::fclose(f);
}
}  // namespace
#endif

extern "C" {

#ifdef MARVOLIN_FAKE_MODULE_ENTRIES
Q_DECL_EXPORT const char* marvolin_media_version() { return "0.0.0 of another build"; }
Q_DECL_EXPORT void* marvolin_media_make_media_player() { return nullptr; }
Q_DECL_EXPORT void* marvolin_media_make_sound_player() { return nullptr; }
#else
Q_DECL_EXPORT int marvolin_media_stand_in() { return 0; }
#endif

}  // extern "C"
