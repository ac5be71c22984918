// Reading the computer's fonts is the longest single step before the clock's
// first paint: the font configuration's files, then the toolkit's list of
// every installed family (which the font substitutions ask for). This helper
// does both on a thread of its own, beside the window system's start-up and
// the loading of the stored settings, so that the first paint finds them
// ready.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

class FontPrefetch {
public:
    // Starts reading the font configuration at once; the toolkit's part
    // waits for ToolkitReady().
    FontPrefetch();
    // Waits for the thread (unblocking it first when the toolkit never came).
    ~FontPrefetch();
    FontPrefetch(const FontPrefetch&) = delete;
    FontPrefetch& operator=(const FontPrefetch&) = delete;

    // The QGuiApplication exists: the thread goes on to fill the toolkit's
    // font list and install the substitutions (InstallFontSubstitutions).
    // Wait() must then come before the QGuiApplication ends.
    void ToolkitReady();
    // Returns once the thread is done. Until then, this thread uses no font:
    // the substitutions are written without a lock of their own.
    void Wait();

private:
    enum class Go { Waiting, Toolkit, Stop };
    void Run();
    std::mutex mutex_;
    std::condition_variable changed_;
    Go go_ = Go::Waiting;
    std::thread thread_;
};
