#include "platform/gui/font_prefetch.h"

#include "platform/gui/font_substitution.h"

#include <fontconfig/fontconfig.h>

FontPrefetch::FontPrefetch() : thread_([this] { Run(); }) {}

FontPrefetch::~FontPrefetch() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (go_ == Go::Waiting) go_ = Go::Stop;
    }
    changed_.notify_all();
    Wait();
}

void FontPrefetch::ToolkitReady() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (go_ == Go::Waiting) go_ = Go::Toolkit;
    }
    changed_.notify_all();
}

void FontPrefetch::Wait() {
    if (thread_.joinable()) thread_.join();
}

void FontPrefetch::Run() {
    // The configuration's default is made once for the whole process; the
    // toolkit's own later call finds it made.
    FcInit();
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return go_ != Go::Waiting; });
    if (go_ != Go::Toolkit) return;
    lock.unlock();
    InstallFontSubstitutions();
}
