#include "app/ui/window_grab.h"

#include "alarm/ui/alarm_dialog_grab.h"
#include "app/platform_level.h"
#include "alarm/ui/message_window_grab.h"
#include "app/ui/clock_tray.h"
#include "app/ui/stored_model.h"
#include "calendar/ui/calendar_wiring.h"
#include "calendar/ui/day_calendar_wiring.h"
#include "platform/gui/font_substitution.h"
#include "platform/known_folders.h"
#include "platform/system_zones.h"
#include "settings/ui/settings_grab.h"
#include "store/settings_store.h"
#include "store/ui/settings_file_dialog.h"
#include "zone/ui/world_clock_wiring.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QLayout>
#include <QWidget>
#include <vector>

namespace {

// The windows that can be grabbed; one line per window, added by the
// subsystem that builds it.
const std::vector<WindowGrabEntry>& GrabTable() {
    static const std::vector<WindowGrabEntry> table = {
        {"settings", GrabSettingsDialog},
        {"calendar", GrabCalendarWindow},
        {"daycalendar", GrabDayCalendar},
        {"worldclock", GrabWorldClock},
        {"alarms", GrabAlarmDialog},
        {"timer", GrabTimerDialog},
        {"settingsfiles", GrabSettingsFileDialog},
        {"message", GrabMessageWindow},
        {"traymenu", GrabTrayMenu},
    };
    return table;
}

// The clock is put in by hand because it has no entry in the table.
QString KnownNames() {
    QStringList names{QStringLiteral("clock")};
    for (const auto& e : GrabTable()) names << QString::fromLatin1(e.name);
    return names.join(QStringLiteral(", "));
}

}  // namespace

QImage GrabWidget(QWidget* widget) {
    // Must be set before show, or the window would appear on the screen.
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->ensurePolished();
    // Brings the layout up to date first, so that adjustSize works from a current size hint. A
    // widget with an explicit size keeps it.
    if (widget->layout()) widget->layout()->activate();
    if (!widget->testAttribute(Qt::WA_Resized)) widget->adjustSize();
    widget->show();   // offscreen: lays out every child as it will be seen
    // Lets events posted by show, such as layout requests, run before the picture is taken.
    QApplication::processEvents();
    const QImage image = widget->grab().toImage();
    widget->hide();
    return image;
}

int RunWindowGrabTool(ToolContext& ctx) {
    if (ctx.args.size() != 1 || ctx.args.front().isEmpty()) {
        ctx.err << "marvolin: --grab needs the name of the PNG file to write\n";
        return kUsageError;
    }
    const QString name = ctx.window.section(u':', 0, 0);
    const QString arg = ctx.window.section(u':', 1);
    const WindowGrabEntry* entry = nullptr;
    for (const auto& e : GrabTable())
        if (name == QLatin1String(e.name)) entry = &e;
    if (!entry) {
        ctx.err << "marvolin: --window knows " << KnownNames() << ", not \"" << name << "\"\n";
        return kUsageError;
    }
    InstallFontSubstitutions();

    // A profile without a store shows the defaults; grabbing creates nothing there.
    Model model;
    std::unique_ptr<Registry> store;
    if (QFileInfo::exists(ProfileStorePath(ctx.profileDir))) store = OpenProfileStore(ctx.profileDir);
    const auto systemZones = MakeSystemZones(ZoneNames::WhenShown);
    LoadStoredModel({*ctx.clock, store.get(), *systemZones, ctx.appDir}, model);
    store.reset();
    // The feature level that every Qt desktop reaches, so that a picture holds
    // what the live window shows there (the about page's CPU time row); the
    // suspend notice above it is never drawn.
    model.run.WindowsLevel = MapWindowsLevel(false);
    ComputeClockTime(model.clock, model.settings, ctx.clock->LocalSeconds());

    GrabScene scene(ctx, model);
    const auto folders = MakeSystemKnownFolders();
    scene.app.profileDir = ctx.profileDir;
    scene.app.appDir = ctx.appDir;
    scene.app.folders = folders.get();

    const std::optional<QImage> image = entry->grab(scene, arg);
    if (!image) return 1;
    const QString target = ctx.args.front();
    QImageWriter writer(target, "png");
    if (!writer.write(image->convertToFormat(QImage::Format_ARGB32))) {
        ctx.err << "marvolin: cannot write " << target << ": " << writer.errorString() << "\n";
        return 1;
    }
    return 0;
}
