/*
 * Fills the AppContext with services and with callbacks that reach them. WireApp makes the clock's
 * own services, hands them to keepAlive and stores lambdas that share their ownership.
 * WireSubsystems runs it first and then installs the alarm actions, because the runtime they
 * return is captured by the settings-file and calendar-import wiring.
 */
#include "app/ui/app_wiring.h"

#include "alarm/event_sounds.h"
#include "alarm/time_signal.h"
#include "alarm/ui/alarm_actions.h"
#include "calendar/ui/calendar_wiring.h"
#include "calendar/ui/day_calendar_wiring.h"
#include "alarm/ui/alarm_dialog_wiring.h"
#include "platform/gui/screen_saver.h"
#include "settings/ui/settings_dialog.h"
#include "store/ui/store_wiring.h"
#include "platform/gui/sound_player.h"
#include "zone/ui/world_clock_wiring.h"
#include "ical/ui/ics_wiring.h"

void WireApp(AppContext& ctx) {
    auto sounds = std::shared_ptr<SoundPlayer>(MakeSoundPlayer());
    auto events = std::make_shared<EventSounds>(ctx.model.settings, *sounds);
    // The event sounds and the signal are given the player itself, not a shared pointer, and no
    // lambda captures it. This entry is what keeps the player alive after the function returns.
    ctx.keepAlive.push_back(sounds);
    ctx.keepAlive.push_back(events);
    ctx.playEventSound = [events](int index, bool wait) { return events->Play(index, wait); };
    ctx.hooks.playResumeSound = [events] { return events->Resume(); };

    // The hourly signal plays through the same player, so a chime and an
    // event sound never sound over each other.
    auto signal = std::make_shared<class TimeSignal>(ctx.model.alarms.signal, *sounds);
    ctx.keepAlive.push_back(signal);
    ctx.hooks.signalStep = [signal](const civil::SystemTime& t, std::int16_t& adjusting) { signal->Step(t, adjusting); };
    ctx.hooks.chimePlay = [signal] { signal->Play(); };
    ctx.hooks.chimesQuiet = [signal] { return signal->Quiet(); };

    auto saver = std::shared_ptr<ScreenSaver>(MakeScreenSaver());
    ctx.keepAlive.push_back(saver);
    ctx.screenSaverConfigured = [saver] { return saver->IsConfigured(); };
}

void WireSubsystems(AppContext& ctx) {
    WireApp(ctx);
    AlarmParts alarms;
    alarms.data = &ctx.model.alarms;
    alarms.zones = &ctx.model.zones;
    alarms.random = &ctx.model.random;
    // A plain pointer that the lambdas below copy, so the runtime has to live as long as they can
    // be called.
    AlarmRuntime* runtime = InstallAlarmActions(ctx, alarms);
    WireAlarmDialogs(ctx);

    SettingsFileSources files;
    files.alarms = &ctx.model.alarms;
    files.zones = &ctx.model.zones;
    files.zoneTable = &ctx.model.systemZones;
    // Asked for at each use, so the schedule is that of the moment of the call and not of
    // start-up.
    files.schedule = [runtime] { return runtime->Schedule(); };
    WireStore(ctx, files);
    WireSettings(ctx);
    WireCalendar(ctx);
    WireDayCalendar(ctx);
    WireWorldClock(ctx);
    WireCalendarImport(ctx, [runtime] { return runtime->Schedule(); });
}
