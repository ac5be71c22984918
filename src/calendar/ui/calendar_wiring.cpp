/*
 * Registers a maker of calendar windows in the context, and separately paints a temporary calendar
 * window, built in its grabbing mode, into an image.
 */
#include "calendar/ui/calendar_wiring.h"

#include "app/ui/app_context.h"
#include "calendar/ui/calendar_window.h"

void WireCalendar(AppContext& ctx) {
    // The lambda holds ctx by reference, so the context must outlive it.
    ctx.factories.calendar = [&ctx](QWidget* owner) -> QWidget* {
        auto* w = new CalendarWindow(ctx, owner);
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    };
}

std::optional<QImage> GrabCalendarWindow(GrabScene& scene, const QString& arg) {
    if (!arg.isEmpty()) {
        scene.tool.err << "marvolin: --window calendar takes no argument\n";
        return std::nullopt;
    }
    CalendarWindow w(scene.app, nullptr, true);
    return GrabWidget(&w);
}
