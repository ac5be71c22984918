// The clock's normal start, in a fixed order: the command line and the
// single-instance test, the platform levels, the stored settings, the window,
// its tooltip and timers, translucency, the first paint, the event loop; and
// the shutdown that closing the window, SIGTERM and the end of the desktop
// session all share.
#include "app/ui/clock_application.h"

#include "alarm/ui/wake_runtime.h"
#include "app/command_line.h"
#include "app/command_options.h"
#include "app/model.h"
#include "app/platform_level.h"
#include "app/window_system_choice.h"
#include "app/ui/app_context.h"
#include "app/ui/app_wiring.h"
#include "app/ui/clock_bus_service.h"
#include "app/ui/clock_cursor.h"
#include "app/ui/clock_window.h"
#include "app/ui/deferred_alarm_load.h"
#include "app/ui/dialog_helpers.h"
#include "app/ui/stored_model.h"
#include "app/ui/store_notice.h"
#include "face/ui/face_fonts.h"
#include "platform/civil_time.h"
#include "platform/free_memory.h"
#include "platform/gui/compositor_watch.h"
#include "platform/gui/dialog_translations.h"
#include "platform/gui/font_prefetch.h"
#include "platform/gui/session_events.h"
#include "platform/gui/x_display_probe.h"
#include "platform/known_folders.h"
#include "platform/prefetched_zones.h"
#include "platform/profile_lock.h"
#include "platform/single_instance.h"
#include "platform/user_file.h"
#include "platform/system_zones.h"
#include "store/settings_store.h"
#include "zone/world_clock_rows.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

#include <future>

namespace {

bool LogindAnswers() {
    const bool onSession = qEnvironmentVariable("MARVOLIN_LOGIN1_BUS") == QLatin1String("session");
    QDBusConnection bus = onSession ? QDBusConnection::sessionBus() : QDBusConnection::systemBus();
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1")).value();
}

// Measures the face's fonts the way its first paint does, so that the
// toolkit's shared caches (the families standing in for a face it lacks, per
// script) and the face's cell-height ratios are filled when the paint comes.
void WarmFaceFonts(const AppSettings& s) {
    const face::FaceFonts f = face::BuildFaceFonts(s, 40);
    // The scripts of the face's texts: digits and signs, kanji, kana.
    QFontMetricsF(f.digital).horizontalAdvance(QStringLiteral("0123456789:/.-() 年月日時分秒曜午前後あア"));
}

// What the start reads and claims before the window system is up.
struct StoredStart {
    SingleInstance::Claim claim = SingleInstance::Claim::Failed;
    std::unique_ptr<ProfileLock> profileLock;
    std::int64_t localNow = 0;  // the clock's local time when the store was opened
    QString storeMovedAside;
    std::unique_ptr<Registry> store;
    std::unique_ptr<PendingAlarmTable> pendingAlarms;
};

InstanceRequest ToInstanceRequest(const TimerRequest& r) {
    // A request the running clock cannot act on only raises it (a lone
    // "/stop", a missing or too large number, garbage).
    if (!r.Valid()) return {};
    return {InstanceRequest::Timer, r.unitFlag, r.value, QString()};
}

}  // namespace

int RunClock(ToolContext& tc, int& argc, char** argv) {
    // The window system is chosen first: the environment is changed while
    // this thread is still the program's only one.
    const QString namedPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const bool waylandSession = qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
                                !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // Only a Wayland session needs to know whether an X server answers;
    // elsewhere the display the session names is the one to use, and the
    // toolkit connects to it once.
    const bool xProbed = XProbeNeeded(namedPlatform, waylandSession);
    const bool xReachable = xProbed ? XDisplayReachable() : !qEnvironmentVariableIsEmpty("DISPLAY");
    const WindowSystemChoice ws = ChooseWindowSystem(namedPlatform, xReachable, waylandSession);
    if (!ws.platform.isEmpty()) qputenv("QT_QPA_PLATFORM", ws.platform.toLatin1());
    if (!ws.notice.isEmpty()) {
        tc.err << "marvolin: " << ws.notice << "\n";
        tc.err.flush();
    }

    // The font configuration is read beside everything up to the window.
    FontPrefetch fonts;
    // The zone table is built when something first asks for it, on a thread
    // of its own when the world clock opens with the clock; the rule year is
    // the clock's year unless a stored adjustment moves it.
    const auto systemZones = std::make_unique<PrefetchedSystemZones>(
        MakeSystemZones(ZoneNames::WhenShown), civil::FromSeconds(tc.clock->UtcSeconds()).wYear,
        PrefetchedSystemZones::Prefetch::OnStart);

    // 1. Command line and one clock per profile, then 6. the stored
    // settings, 7. the random seed (first: the alarm load draws the random
    // alarms' times) and 11. the holiday file, beside the program unless a
    // path is stored: on a thread of their own beside the window system's
    // start-up. The claim comes first, so that of two starts the first one
    // claims, and the store is opened only by the profile's one clock. The
    // alarm table is read right after the first frame (nothing in it needs
    // the alarms), before anything else reads it. A display that does not
    // answer ends the start in the toolkit's start-up: the helper then
    // leaves the store alone, as a start that never came up always did.
    const bool checkDisplay = (ws.platform.isEmpty() ? namedPlatform : ws.platform) == QLatin1String("xcb") && !xProbed;
    const TimerRequest request = ParseTimerSwitch(JoinCommandLine(tc.rest));
    MakePrivateFolder(tc.profileDir);
    SingleInstance instance(tc.profileDir);
    Model model;
    const auto loadStore = [&](StoredStart& s) {
        s.localNow = tc.clock->LocalSeconds();
        s.store = OpenProfileStore(tc.profileDir, &s.storeMovedAside);
        s.pendingAlarms = LoadStoredModelBeforeAlarms({*tc.clock, s.store.get(), *systemZones, tc.appDir}, model);
    };
    std::future<StoredStart> storedStart = std::async(std::launch::async, [&] {
        StoredStart s;
        // The socket takes connections once the event loop can serve them.
        s.claim = instance.ClaimOrHandOver(ToInstanceRequest(request), false);
        if (s.claim == SingleInstance::Claim::HandedOver || s.claim == SingleInstance::Claim::NoAnswer) return s;
        // Whatever became of the socket, a profile has one clock: the lock
        // is held as long as this clock runs.
        s.profileLock = std::make_unique<ProfileLock>(tc.profileDir, SingleInstance::RuntimeFolder());
        if (s.profileLock->state() == ProfileLock::State::HeldByOther) return s;
        if (checkDisplay && !XDisplaySocketAnswers()) return s;
        loadStore(s);
        return s;
    });
    // The helper is done before anything it uses ends.
    const auto storedStartDone = qScopeGuard([&storedStart] {
        if (storedStart.valid()) storedStart.wait();
    });

    QApplication app(argc, argv);
    fonts.ToolkitReady();
    // Whichever way this start ends, the helper is done before the toolkit.
    const auto fontsDone = qScopeGuard([&fonts] { fonts.Wait(); });
    // The choice is the clock's own: programs it starts pick theirs.
    if (!ws.platform.isEmpty()) qunsetenv("QT_QPA_PLATFORM");
    QApplication::setApplicationName(QStringLiteral("Marvolin"));
    QApplication::setOrganizationName(QStringLiteral("Dornwerk"));
    QApplication::setDesktopFileName(QStringLiteral("jp.dornwerk.Marvolin"));
    if (!InstallDialogTranslations())
        tc.err << "marvolin: the toolkit's Japanese translations are not installed; standard dialogs speak English\n";
    // The clock window may be a tool window, which does not count for Qt's
    // "last window closed"; the shutdown quits explicitly.
    QApplication::setQuitOnLastWindowClosed(false);

    // 2, 3. Feature level and screen class. The login manager's answer is
    // awaited where the session's events are wired, after the loads.
    std::future<bool> logind = std::async(std::launch::async, LogindAnswers);

    StoredStart stored = storedStart.get();
    switch (stored.claim) {
    case SingleInstance::Claim::HandedOver: return 0;
    case SingleInstance::Claim::NoAnswer:
        // A clock of this profile may be running but does not answer: a
        // second clock would write the same store, so this start ends.
        tc.err << "marvolin: a clock of this profile does not answer; not starting a second one\n";
        return 1;
    case SingleInstance::Claim::Failed:
        // No clock answered; the profile's lock keeps a second clock away
        // all the same.
        tc.err << "marvolin: the single-instance socket could not be made; a second start will not hand over to "
                  "this clock\n";
        tc.err.flush();
        break;
    case SingleInstance::Claim::Primary: instance.Serve(); break;
    }
    if (stored.profileLock->state() == ProfileLock::State::HeldByOther) {
        tc.err << "marvolin: a clock of this profile is running but does not answer; not starting a second one\n";
        return 1;
    }
    // The display answered the toolkit after all.
    if (!stored.pendingAlarms) loadStore(stored);
    if (QScreen* s = QGuiApplication::primaryScreen()) model.run.DpiClass = MapDpiClass(s->logicalDotsPerInchX());

    // A timer request of this start applies on top of the stored settings.
    const std::int64_t localNow = stored.localNow;
    const QString& storeMovedAside = stored.storeMovedAside;
    const std::unique_ptr<Registry>& store = stored.store;
    const std::unique_ptr<PendingAlarmTable>& pendingAlarms = stored.pendingAlarms;
    if (model.settings.ZoneDisp & zonedisp::Open) systemZones->Start();
    ApplyStartRequest(model.settings, request);
    InitEndTime(model.settings, localNow);

    const auto folders = MakeSystemKnownFolders();
    AppContext ctx{model, *tc.clock};
    ctx.store = store.get();
    ctx.profileDir = tc.profileDir;
    ctx.appDir = tc.appDir;
    ctx.folders = folders.get();

    // 14-16. The main clock window, kept on its monitor. The subsystems are
    // wired to it before its first paint; what they make is owned by it.
    // The face's fonts are measured on the font helper while the window is
    // made; it may use fonts once the substitutions are in.
    fonts.Warm([settings = model.settings] { WarmFaceFonts(settings); });
    fonts.WaitForSubstitutions();
    ClockWindow window(ctx);
    WireSubsystems(ctx);
    WakeRuntime* wake = InstallWakeRuntime(ctx);

    // The alarm table is read right after the first frame, or as soon as
    // anything needs it earlier; then the tooltip tells the next alarm and
    // scripts reach the clock on the session bus. One clock of the session
    // holds the name, a clock of another profile runs without it.
    ClockBusService busService(ctx);
    // The program's icon, which every window shares, is decoded then too
    // (windows already open take it up).
    DeferredAlarmLoad alarmLoad(*pendingAlarms, model, ctx, window, [&] {
        QApplication::setWindowIcon(ProgramIcon());
        window.UpdateTooltip();
        QString busProblem;
        if (!busService.Publish(&busProblem)) {
            tc.err << "marvolin: not on the session bus: " << busProblem << "\n";
            tc.err.flush();
        }
    });
    const auto loadAlarms = [&alarmLoad] { alarmLoad.Load(); };
    window.UpdateTooltip();
    window.KeepOnScreen();
    // 17. The dialogs' background is made when the first dialog opens.

    model.run.WindowsLevel = MapWindowsLevel(logind.get());
    SessionEvents session;
    // The table is read before any of the session's events is acted on.
    for (auto sig : {&SessionEvents::terminateRequested, &SessionEvents::endOfSession, &SessionEvents::aboutToSleep,
                     &SessionEvents::resumed, &SessionEvents::timeChanged, &SessionEvents::clockSkipRequested})
        QObject::connect(&session, sig, &window, loadAlarms);
    QObject::connect(&session, &SessionEvents::terminateRequested, &window, [&window] { window.close(); });
    QObject::connect(&session, &SessionEvents::endOfSession, &window, [&ctx, &model, &window] {
        if (ctx.stopPlayers) ctx.stopPlayers();
        if (model.run.SaveOnExit) window.Shutdown();
    });
    // The wake is armed first: the stand-by sound may take longer than the
    // login manager waits.
    QObject::connect(&session, &SessionEvents::aboutToSleep, &window, [wake] { wake->BeforeSleep(); });
    if (model.run.WindowsLevel >= 630) {
        QObject::connect(&session, &SessionEvents::aboutToSleep, &window, &ClockWindow::OnSleep);
        QObject::connect(&session, &SessionEvents::resumed, &window, &ClockWindow::OnResume);
    }
    // After the window's own steps: the lock let go before sleep; after the
    // resume the lock again and at once the catch-up that rings the alarm
    // that woke the computer (also without the login manager, whose resume
    // the session events then find in the clocks).
    QObject::connect(&session, &SessionEvents::aboutToSleep, &window, [wake] { wake->LetSleep(); });
    QObject::connect(&session, &SessionEvents::resumed, &window, [wake, &window, &tc] {
        // Tests stand in for the time a sleep takes: an --at clock moves on
        // to the time they name (a real clock ignores it).
        if (const auto at = ParseAtTime(qEnvironmentVariable("MARVOLIN_TEST_RESUME_AT")); at && tc.atLocal)
            tc.clock->RestartAt(*at);
        wake->AfterResume();
        window.CatchUpAfterResume();
    });
    QObject::connect(&session, &SessionEvents::timeChanged, &window, &ClockWindow::OnTimeChanged);
    // Tests move a clock started with --at forward rather than wait in real
    // time: with MARVOLIN_TEST_CLOCK_SKIP naming a file, SIGUSR1 moves the
    // clock to the "YYYY-MM-DD HH:MM:SS" written in it, which the window
    // takes as a change of the computer's time. "next second" in the file
    // moves the clock to the start of its next second and ticks at once,
    // so that the second's ordinary update comes without waiting for it.
    // The file is removed once read: a test that moves the clock twice in a
    // row waits for that before it writes the next request.
    const QString skipFile = qEnvironmentVariable("MARVOLIN_TEST_CLOCK_SKIP");
    if (tc.atLocal && !skipFile.isEmpty()) {
        session.ListenForClockSkip();
        QObject::connect(&session, &SessionEvents::clockSkipRequested, &window, [&tc, &window, skipFile] {
            QFile f(skipFile);
            if (!f.open(QIODevice::ReadOnly)) return;
            const QString text = QString::fromUtf8(f.read(64)).trimmed();
            f.close();
            QFile::remove(skipFile);
            if (text == QLatin1String("next second")) {
                if (tc.clock->SkipForwardTo(civil::ToSeconds(tc.clock->LocalTime()) + 1)) window.TickNow();
                return;
            }
            const std::optional<std::int64_t> to = ParseAtTime(text);
            if (to && tc.clock->SkipForwardTo(*to)) window.OnTimeChanged();
        });
    }
    CompositorWatch compositor;
    QObject::connect(&compositor, &CompositorWatch::changed, &window, &ClockWindow::OnCompositorChanged);
    QObject::connect(&window, &ClockWindow::shutdownFinished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&instance, &SingleInstance::requestReceived, &window, [&window, &ctx, &loadAlarms](const InstanceRequest& r) {
        loadAlarms();
        if (r.kind == InstanceRequest::Timer) {
            PostCommand(&window, cmd::MessageTimer + r.unitFlag * 65536, r.value);
        } else if (r.kind == InstanceRequest::LoadSettingsFile) {
            if (ctx.loadSettingsFile) ctx.loadSettingsFile(r.path, static_cast<int>(r.value));
        } else if (r.kind == InstanceRequest::ImportCalendar) {
            if (ctx.importCalendar) ctx.importCalendar(r.path, static_cast<int>(r.value));
        } else {
            window.RaiseAllWindows();
        }
    });
    // Display changes: the colour depth is measured again and the clock
    // kept on a monitor that still exists.
    auto watchScreen = [&window](QScreen* s) {
        QObject::connect(s, &QScreen::geometryChanged, &window, [&window] { window.OnDisplayChanged(); });
    };
    for (QScreen* s : QGuiApplication::screens()) watchScreen(s);
    QObject::connect(qApp, &QGuiApplication::screenAdded, &window, [&window, watchScreen](QScreen* s) {
        watchScreen(s);
        window.OnDisplayChanged();
    });
    QObject::connect(qApp, &QGuiApplication::screenRemoved, &window, [&window] { window.OnDisplayChanged(); });

    // 23. Show, which runs the first paint. 24. The first alarm check is a forced one.
    // The table is read once the first frame has gone to the screen.
    QObject::connect(
        &window, &ClockWindow::firstPainted, &window,
        [&tc, &loadAlarms] {
            if (qEnvironmentVariableIsSet("MARVOLIN_REPORT_FIRST_PAINT")) {
                tc.err << "marvolin: first paint at " << QDateTime::currentMSecsSinceEpoch() << "\n";
                tc.err.flush();
            }
            loadAlarms();
        },
        Qt::QueuedConnection);
    fonts.Wait();
    alarmLoad.ShowFirstFrame();
    model.run.AlarmCheckRequest = 2;
    // 18. Start-up sound.
    if (ctx.playEventSound) ctx.playEventSound(1, false);

    // A clock started from the desktop has no terminal: a store that was
    // moved aside is told in a box, once, beside the running clock.
    if (!storeMovedAside.isEmpty()) ShowStoreMovedAside(storeMovedAside, &window);

    // What the start-up freed goes back to the system once it has settled.
    QTimer::singleShot(5000, &window, [] { ReturnFreedMemory(); });

    const int status = app.exec();
    loadAlarms();
    window.Shutdown();  // an event loop ended some other way still saves
    return status;
}
