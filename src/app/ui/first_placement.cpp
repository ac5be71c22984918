#include "app/ui/first_placement.h"

#include "app/keep_on_monitor.h"
#include "app/model.h"
#include "app/ui/app_context.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

bool PlaceUnplacedWindow(AppContext& ctx, std::uint8_t bit, QWidget* window) {
    RunState& run = ctx.model.run;
    if (!(run.unplacedWindows & bit) || !ctx.mainWindow) return false;
    run.unplacedWindows = static_cast<std::uint8_t>(run.unplacedWindows & ~bit);
    // The clock's own place as the settings hold it: the window's geometry
    // may still be the window manager's passing answer while it maps.
    const AppSettings& s = ctx.model.settings;
    const QRect clock(s.xPosi, s.yPosi, s.xSize, s.ySize);
    QScreen* screen = QGuiApplication::screenAt(clock.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return false;
    const QPoint at = PlaceBeside(run.lastPlacedWindow, clock, window->frameGeometry().size(), screen->availableGeometry());
    window->move(at);
    run.lastPlacedWindow = QRect(at, window->frameGeometry().size());
    return true;
}
