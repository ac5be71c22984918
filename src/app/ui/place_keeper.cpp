#include "app/ui/place_keeper.h"

#include <QEvent>
#include <QTimerEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

std::vector<PlaceKeeper*>& Keepers() {
    static std::vector<PlaceKeeper*> keepers;
    return keepers;
}

// The X connection's loss ends the program through exit(): the places still
// pending are written then.
void FlushAtExit() { PlaceKeeper::FlushAll(); }

}  // namespace

PlaceKeeper::PlaceKeeper(QWidget* window, std::function<void()> record, std::function<void()> store)
    : QObject(window), window_(window), record_(std::move(record)), store_(std::move(store)) {
    // The list is made before the exit handler is registered, so that it is
    // still there when the handler runs.
    std::vector<PlaceKeeper*>& all = Keepers();
    static const bool registered = std::atexit(FlushAtExit) == 0;
    (void)registered;
    all.push_back(this);
    window_->installEventFilter(this);
}

PlaceKeeper::~PlaceKeeper() {
    auto& all = Keepers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void PlaceKeeper::FlushAll() {
    for (PlaceKeeper* k : Keepers()) k->Flush();
}

void PlaceKeeper::Flush() {
    if (!store_timer_.isActive()) return;
    store_timer_.stop();
    if (store_) store_();
}

bool PlaceKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
    case QEvent::Show:
        if (!settling_ && !window_->testAttribute(Qt::WA_DontShowOnScreen)) {
            given_ = window_->pos();
            settling_ = true;
            corrected_ = forced_ = false;
            shownAt_.start();
            settle_.start(kSettleMs, this);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // While the window manager places the new window, each of its moves
        // gives it a moment more (within a bound), so that a late one is
        // still seen as its and moved back.
        if (settling_ && shownAt_.isValid() && shownAt_.elapsed() < kSettleLimitMs) settle_.start(kSettleMs, this);
        if (settling_ || window_->testAttribute(Qt::WA_DontShowOnScreen)) break;
        if (forced_ && window_->pos() == given_) break;
        // A move after the window settled is its user's.
        forced_ = false;
        given_ = window_->pos();
        if (record_) record_();
        store_timer_.start(kStoreDelayMs, this);
        break;
    case QEvent::Close:
    case QEvent::Hide:
        // What a window records as it closes is the user's place, not a
        // forced one. (A window that records its place itself, as it moves,
        // has left the forced places out already.)
        if (forced_ || settling_) {
            settle_.stop();
            settling_ = false;
            forced_ = false;
            if (record_ && window_->pos() != given_) window_->move(given_);
        }
        Flush();
        break;
    default: break;
    }
    return false;
}

void PlaceKeeper::timerEvent(QTimerEvent* event) {
    if (event->timerId() == store_timer_.timerId()) {
        Flush();
        return;
    }
    if (event->timerId() != settle_.timerId()) return;
    if (window_->pos() != given_ && !corrected_) {
        // Placed elsewhere by the window manager: moved back once.
        corrected_ = true;
        window_->move(given_);
        return;  // the settle timer runs on for the answer
    }
    settle_.stop();
    settling_ = false;
    forced_ = window_->pos() != given_;
}
