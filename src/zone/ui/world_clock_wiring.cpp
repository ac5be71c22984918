// The world clock's wiring and grabber.
#include "zone/ui/world_clock_wiring.h"

#include "zone/ui/world_clock_window.h"

#include <memory>

// Registers a factory that captures the context by reference, so the context must outlive it, and
// grabs an image from a temporary ownerless window.
void WireWorldClock(AppContext& ctx) {
    ctx.factories.worldClock = [&ctx](QWidget* owner) { return MakeWorldClockWindow(ctx, owner); };
}

std::optional<QImage> GrabWorldClock(GrabScene& scene, const QString& arg) {
    if (!arg.isEmpty()) {
        scene.tool.err << "marvolin: --window worldclock takes no argument\n";
        return std::nullopt;
    }
    const std::int32_t disp = scene.model.settings.ZoneDisp;
    auto window = std::make_unique<WorldClockWindow>(scene.app, nullptr);
    // The unique_ptr owns the window, so a close must not delete it too.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QImage image = GrabWidget(window.get());
    window.reset();
    scene.model.settings.ZoneDisp = disp;
    return image;
}
