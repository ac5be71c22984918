// The place keeper of a top-level window: a place the window manager forces
// on a new window is moved back once and never recorded; the user's later
// moves are recorded at once and stored a moment after the last; what is
// pending is stored when the window closes.
#include "app/ui/place_keeper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs the event loop until `done` or for at most `ms` milliseconds.
template <class Done>
bool SpinUntil(Done done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

struct Keeper {
    QWidget window;
    std::vector<QPoint> recorded;
    int stores = 0;
    PlaceKeeper* keeper;
    Keeper() {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.resize(200, 100);
        window.move(300, 200);
        keeper = new PlaceKeeper(&window, [this] { recorded.push_back(window.pos()); }, [this] { ++stores; });
    }
};

TEST(PlaceKeeper, AForcedPlaceIsMovedBackAndNeverRecorded) {
    Keeper k;
    k.window.show();
    k.recorded.clear();
    // The window manager puts the new window in its corner.
    k.window.move(1, 1);
    EXPECT_FALSE(k.keeper->Trusted());
    ASSERT_TRUE(SpinUntil([&] { return k.keeper->Trusted(); }, 5000));
    EXPECT_EQ(k.window.pos(), QPoint(300, 200));  // moved back once
    for (const QPoint& p : k.recorded) EXPECT_NE(p, QPoint(1, 1));

    // The user's move: recorded at once, stored a moment later, once.
    k.window.move(640, 480);
    ASSERT_FALSE(k.recorded.empty());
    EXPECT_EQ(k.recorded.back(), QPoint(640, 480));
    const int before = k.stores;
    ASSERT_TRUE(SpinUntil([&] { return k.stores > before; }, 5000));
    SpinUntil([] { return false; }, PlaceKeeper::kStoreDelayMs + 200);
    EXPECT_EQ(k.stores, before + 1);
}

TEST(PlaceKeeper, PendingPlacesAreStoredOnClosingAndByFlushAll) {
    Keeper k;
    k.window.show();
    ASSERT_TRUE(SpinUntil([&] { return k.keeper->Trusted(); }, 5000));
    const int before = k.stores;
    k.window.move(500, 300);
    PlaceKeeper::FlushAll();  // what the exit handler does
    EXPECT_EQ(k.stores, before + 1);
    PlaceKeeper::FlushAll();  // nothing left to store
    EXPECT_EQ(k.stores, before + 1);
    k.window.move(520, 320);
    k.window.close();
    EXPECT_EQ(k.stores, before + 2);
}

}  // namespace
