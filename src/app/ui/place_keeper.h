// Keeps a top-level window at the place it was opened at and its user's
// place in the store. A window manager may put a new window where it likes:
// once the window is mapped, a place other than the one given is moved back
// once, and a place the window manager still forces is never recorded as
// the user's (the window reports the place it was given instead). Every
// place the user then gives it is recorded at once and written to the store
// a moment after the last move or resize, so that an abrupt end of the
// session (the X server going away, a log-out without the clock's own exit)
// loses at most that moment; the program's exit paths write what is pending.
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

class PlaceKeeper final : public QObject {
public:
    // `record` puts the window's place into the settings, `store` writes
    // the settings' places to the store. Both may be empty; a window without
    // `record` records its place itself, where Trusted() allows.
    PlaceKeeper(QWidget* window, std::function<void()> record, std::function<void()> store);
    ~PlaceKeeper() override;

    // The window stands where it was given, or where its user put it: its
    // place may be recorded.
    bool Trusted() const { return !settling_ && !forced_; }
    // Writes every keeper's pending place now (the exit paths).
    static void FlushAll();
    // How long after the last move a place is written, and how long a new
    // window is given to be placed by the window manager.
    static constexpr int kStoreDelayMs = 700;
    static constexpr int kSettleMs = 400;
    static constexpr int kSettleLimitMs = 3000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Flush();

    QWidget* window_;
    std::function<void()> record_, store_;
    QPoint given_;
    bool settling_ = false, corrected_ = false, forced_ = false;
    QBasicTimer settle_, store_timer_;
    QElapsedTimer shownAt_;
};
