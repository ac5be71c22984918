/*
 * Runs the font work on one thread in a fixed order: fontconfig's initialisation, the
 * substitutions, then at most one piece of warm work. The flags and work_ are shared under mutex_.
 * Callers change them under the lock and then notify all, because the waiters on changed_ test
 * different conditions.
 */
#include "platform/gui/font_prefetch.h"

#include "platform/gui/font_substitution.h"

#include <fontconfig/fontconfig.h>

// thread_ is declared last in the class, so the mutex, condition and flags exist before Run() uses
// them.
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

void FontPrefetch::WaitForSubstitutions() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return substituted_ || go_ == Go::Stop; });
}

void FontPrefetch::Warm(std::function<void()> work) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!finish_) work_ = std::move(work);
    }
    changed_.notify_all();
}

// finish_ does not end Run()'s first wait, so go_ must have left Waiting or the join blocks. Work
// stored before this call still runs.
void FontPrefetch::Wait() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        finish_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void FontPrefetch::Run() {
    // The configuration's default is made once for the whole process; the
    // toolkit's own later call finds it made.
    FcInit();
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return go_ != Go::Waiting; });
    if (go_ != Go::Toolkit) {
        substituted_ = true;
        changed_.notify_all();
        return;
    }
    lock.unlock();
    InstallFontSubstitutions();
    lock.lock();
    substituted_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return work_ || finish_; });
    std::function<void()> work = std::move(work_);
    lock.unlock();
    if (work) work();
}
