// Day calendar wiring.
#include "calendar/ui/day_calendar_wiring.h"

#include "app/ui/app_context.h"
#include "calendar/ui/day_calendar_window.h"

#include <memory>

void WireDayCalendar(AppContext& ctx) {
    // The stored maker keeps this pointer, so the context must outlive its use.
    AppContext* app = &ctx;
    ctx.factories.dayCalendar = [app](QWidget* owner) -> QWidget* { return new DayCalendarWindow(*app, owner); };
}

std::optional<QImage> GrabDayCalendar(GrabScene& scene, const QString&) {
    auto window = std::make_unique<DayCalendarWindow>(scene.app);
    // The unique_ptr owns the window, so closing it must not delete it too.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return GrabWidget(window.get());
}
