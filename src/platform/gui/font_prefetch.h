// Reading the computer's fonts is the longest single step before the clock's
// first paint: the font configuration's files, the toolkit's list of every
// installed family (which the font substitutions ask for), and for each font
// the face uses the families that stand in for the ones it lacks. This
// helper does them on a thread of its own, beside the window system's
// start-up, the loading of the stored settings and the making of the window,
// so that the first paint finds the toolkit's shared font caches filled.
#pragma once

#include <condition_variable>
#include <functional>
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
    // Returns once the substitutions are installed (at once when the
    // toolkit never came): from then on this thread may use fonts.
    void WaitForSubstitutions();
    // After the substitutions the thread runs `work`, which measures the
    // fonts the first paint will use.
    void Warm(std::function<void()> work);
    // Returns once the thread is done, warm work included.
    void Wait();

private:
    enum class Go { Waiting, Toolkit, Stop };
    void Run();
    std::mutex mutex_;
    std::condition_variable changed_;
    Go go_ = Go::Waiting;
    bool substituted_ = false;  // the substitutions are in (or never will be)
    bool finish_ = false;       // no warm work comes any more
    std::function<void()> work_;
    std::thread thread_;
};
