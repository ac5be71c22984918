// The world clock window on the offscreen platform: its rows against the
// --world tool for the same moment, the day and night pictures as painted,
// the placeholders and menu without places, and the divider drag.
#include "app/clock_time_base.h"
#include "app/ui/app_context.h"
#include "app/ui/stored_model.h"
#include "app/ui/window_grab.h"
#include "platform/memory_registry.h"
#include "platform/system_clock.h"
#include "platform/system_zones.h"
#include "store/settings_store.h"
#include "support/temp_profile.h"
#include "zone/ui/world_clock_window.h"
#include "zone/zone_store.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QMenu>
#include <QProcess>
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// The day is the fourth value, after a 0. RunWorldTool passes the same date and time to the
// program as text, so the two must be changed together.
const std::int64_t kMoment = civil::ToSeconds(civil::SystemTime{2026, 7, 0, 1, 12, 0, 0, 0});

// Zero-padded to match the tool's second column, as in "2026-07-01 21:00:00", so that the strings
// can be compared directly.
QString DateTime(const civil::SystemTime& t) {
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(t.wYear, 4, 10, QLatin1Char('0'))
        .arg(t.wMonth, 2, 10, QLatin1Char('0'))
        .arg(t.wDay, 2, 10, QLatin1Char('0'))
        .arg(t.wHour, 2, 10, QLatin1Char('0'))
        .arg(t.wMinute, 2, 10, QLatin1Char('0'))
        .arg(t.wSecond, 2, 10, QLatin1Char('0'));
}

// The profile's model at the moment, loaded as the clock's start and --grab load it.
// The clock stays at the moment, as the tool's does, so that rows and tool agree
// to the second however long a busy computer takes.
struct Scene {
    TempProfile profile;
    std::unique_ptr<SystemClock> clock = MakeStoppedClock(kMoment);
    std::unique_ptr<SystemZones> zones = MakeSystemZones();
    Model model;
    // Declared last so that it is destroyed first: it works on the model and clock above, and the
    // tests rely on changes made to the model after this point reaching the windows.
    std::unique_ptr<AppContext> app;

    // Without a store, LoadStoredModel gets a null pointer. The store is closed again when the
    // constructor ends and is not handed to the context, so a test that needs writing sets
    // app->store itself.
    explicit Scene(bool withStore) {
        std::unique_ptr<Registry> store;
        if (withStore) store = OpenProfileStore(profile.Path());
        LoadStoredModel({*clock, store.get(), *zones, QString()}, model);
        // Runs after the load because it takes the loaded settings as input.
        ComputeClockTime(model.clock, model.settings, clock->LocalSeconds());
        app = std::make_unique<AppContext>(model, *clock);
    }
};

// The program beside the tests' folder in the build tree, unless the environment names it.
QString ProgramPath() {
    // An unset and an empty variable both fall back to the build tree, relative to the test
    // program's folder and not to the current directory.
    const QString named = qEnvironmentVariable("MARVOLIN_BINARY");
    return named.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../marvolin") : named;
}

// Gives one string for each place, its fields separated by tabs: the name, then the local date and
// time. A program that does not start gives an empty list, which the caller's check for four lines
// catches.
QStringList RunWorldTool(const QString& profile) {
    QProcess p;
    p.start(ProgramPath(),
            {QStringLiteral("--profile"), profile, QStringLiteral("--at"), QStringLiteral("2026-07-01 12:00:00"),
             QStringLiteral("--world")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

TEST(WorldClockWindow, RowsShowWhatTheWorldToolShows) {
    ASSERT_TRUE(QFileInfo(ProgramPath()).isExecutable()) << ProgramPath().toStdString();
    Scene scene(false);
    const QStringList lines = RunWorldTool(scene.profile.Path());   // makes the default places
    {
        Scene loaded(true);
        ASSERT_EQ(loaded.model.zones.ZoneNumber, 4);
        // Must stop the test here, since the loop below indexes the lines by row.
        ASSERT_EQ(lines.size(), 4);
        WorldClockWindow w(*loaded.app, nullptr);
        for (int r = 0; r < 4; ++r) {
            const QStringList f = lines[r].split(u'\t');
            const WorldClockWindow::Row& row = w.RowAt(r);
            EXPECT_EQ(row.name, f[0]);
            EXPECT_EQ(DateTime(row.local), f[1]) << r;
            // The row's date has no leading zeros, unlike the tool's: "2026/7/1 " against
            // "2026-07-01".
            EXPECT_TRUE(row.text.startsWith(QStringLiteral("%1/%2/%3 ").arg(row.local.wYear).arg(row.local.wMonth).arg(row.local.wDay)))
                << row.text.toStdString();
            EXPECT_EQ(row.minutes, row.local.wHour * 60 + row.local.wMinute);
        }
        // The window has eight rows, and those past the last place hold a placeholder.
        for (int r = 4; r < 8; ++r) EXPECT_EQ(w.RowAt(r).name, QStringLiteral("---"));
    }
}

// Drops the alpha byte. qRgb sets alpha to 255, which is why expected colours are masked in the
// same way.
QRgb Pixel(const QImage& img, QPoint p) { return img.pixel(p) & 0xFFFFFF; }

TEST(WorldClockWindow, DayAndNightPicturesAsPainted) {
    Scene scene(false);
    // Two places at 12:00 and 03:00 local on manual offsets from UTC.
    const civil::SystemTime utc = scene.clock->UtcTime();
    const int utcMinutes = utc.wHour * 60 + utc.wMinute;
    auto place = [](int offset) {
        ZoneEntry e;
        e.Name = QStringLiteral("P");
        // Zero is the value that selects the manual offset; 1 means a system zone.
        e.ZoneManual = 0;
        e.manualOffset = offset;
        return e;
    };
    // Brings the offset into -720 to 720 by moving it a whole day, which keeps the time of day. At
    // 23:50 UTC, 180 - 1430 = -1250 becomes 190, and 23:50 plus 3:10 is 3:00.
    auto wrap = [](int m) { return m > 720 ? m - 1440 : m < -720 ? m + 1440 : m; };
    scene.model.zones.SetEntries({place(wrap(720 - utcMinutes)), place(wrap(180 - utcMinutes))});
    WorldClockWindow w(*scene.app, nullptr);
    ASSERT_EQ(w.RowAt(0).minutes, 720);
    ASSERT_EQ(w.RowAt(1).minutes, 180);
    const QImage img = GrabWidget(&w);

    const QRect day = w.Layout().rows[0].picture;
    // The corner lies outside the disc, so it shows the bare sky colour of noon.
    EXPECT_EQ(Pixel(img, day.topRight() + QPoint(0, 1)), qRgb(180, 240, 240) & 0xFFFFFF);
    // The sun's disc sits in the middle of the label.
    const QColor sun = img.pixelColor(day.left() + 8, day.top() + day.height() / 2);
    EXPECT_GT(sun.red(), 240);
    EXPECT_GT(sun.green(), 180);
    EXPECT_LT(sun.blue(), 100);

    const QRect night = w.Layout().rows[1].picture;
    EXPECT_EQ(Pixel(img, night.topRight() + QPoint(0, 1)), 0u);
    // The moon is lit on its left side, so this sample is near the left edge and the one for the
    // bite is ten pixels further right.
    const QColor moon = img.pixelColor(night.left() + 4, night.top() + night.height() / 2);
    EXPECT_GT(moon.red(), 240);
    EXPECT_GT(moon.blue(), 100);   // the pale moon, not the sun's orange
    EXPECT_EQ(Pixel(img, QPoint(night.left() + 14, night.top() + night.height() / 2 - 2)), 0u);  // the bite is sky
}

TEST(WorldClockWindow, WithoutPlacesEveryRowIsPlaceholderAndThereIsNothingToEdit) {
    Scene scene(false);
    // Looks the item up by its command number, so the test does not depend on the menu's wording.
    // The cast is needed because both returns of the lambda must have the same type.
    auto editItem = [](QMenu* m) {
        for (QAction* a : m->actions())
            if (a->data().toInt() == worldclock::Edit) return a;
        return static_cast<QAction*>(nullptr);
    };
    scene.model.zones.SetEntries(DefaultZoneEntries());
    {
        WorldClockWindow w(*scene.app, nullptr);
        // The caller owns the menu. Being declared after the window, it is destroyed before it.
        std::unique_ptr<QMenu> menu(w.MakeMenu());
        ASSERT_NE(editItem(menu.get()), nullptr);
        EXPECT_EQ(menu->defaultAction(), editItem(menu.get()));
        scene.model.run.modalDialogOpen = true;
        // The menu is made anew because the item's enabled state is checked on a menu built while
        // the dialog flag is set.
        menu.reset(w.MakeMenu());
        EXPECT_FALSE(editItem(menu.get())->isEnabled());
        scene.model.run.modalDialogOpen = false;
    }
    scene.model.zones.SetEntries({});
    // Selects the short placeholder; with the full date it would be "----/--/-- --:--".
    scene.model.settings.ZoneDisp |= zonedisp::ShortDate;
    WorldClockWindow w(*scene.app, nullptr);
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(w.RowAt(r).name, QStringLiteral("---"));
        EXPECT_EQ(w.RowAt(r).text, QStringLiteral("-- --:--"));
        EXPECT_EQ(w.TipTitle(r), QStringLiteral("---"));
    }
    std::unique_ptr<QMenu> menu(w.MakeMenu());
    EXPECT_EQ(editItem(menu.get()), nullptr);
    w.Command(worldclock::Edit, 0);   // nothing to edit: no editor opens
}

TEST(WorldClockWindow, DividerDragIsStoredUnclampedAndClosingWritesTheWindowValues) {
    Scene scene(false);
    MemoryRegistry store;
    // The window values are written here on closing and read back at the end of the test.
    scene.app->store = &store;
    scene.model.zones.ZoneXPosi = -5000;   // far off the screen: pulled back onto it
    // The test never deletes this window. After the Close command the context's pointer to it must
    // be null, so w must not be used from there on.
    auto* w = new WorldClockWindow(*scene.app, nullptr);
    scene.app->windows.worldClock = w;
    EXPECT_GE(w->x() + w->width() / 2, QGuiApplication::primaryScreen()->availableGeometry().left());
    w->resize(300, 220);
    w->show();
    QApplication::processEvents();
    // Divider positions are ten-thousandths of the width, so 4000 of 300 pixels is 120. The press
    // must land within two pixels of the divider to take hold of it.
    const int x = w->width() * 4000 / 10000;
    // A move carries no button of its own, only the held ones in buttons, while a release names
    // the button but no longer lists it as held.
    auto mouse = [w](QEvent::Type type, int px, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(px, 50), w->mapToGlobal(QPointF(px, 50)), button, buttons, {});
        QApplication::sendEvent(w, &e);
    };
    mouse(QEvent::MouseButtonPress, x, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, 295, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, 295, Qt::LeftButton, Qt::NoButton);
    // Adding half the width rounds to the nearest: 2950150 / 300 gives 9833.
    EXPECT_EQ(scene.model.zones.ZoneLinePosi, (295 * 10000 + 150) / 300);
    // The way back lands on the same pixel: (300 * 9833 + 5000) / 10000 is 295.
    EXPECT_EQ(w->Layout().divider, (300 * scene.model.zones.ZoneLinePosi + 5000) / 10000);
    EXPECT_TRUE(scene.model.settings.ZoneDisp & zonedisp::Open);

    w->Command(worldclock::Close, 0);
    QApplication::processEvents();
    EXPECT_FALSE(scene.model.settings.ZoneDisp & zonedisp::Open);
    EXPECT_TRUE(scene.app->windows.worldClock.isNull());
    ZoneList read;
    ReadZoneStore(store, scene.model.systemZones, read);
    EXPECT_EQ(read.ZoneLinePosi, 8000);   // clamped when read
    EXPECT_EQ(read.ZoneXSize, 300);
    EXPECT_EQ(read.ZoneYSize, 220);
}

TEST(WorldClockWindow, FadesWhenTheMouseComesNear) {
    Scene scene(false);
    AppSettings& s = scene.model.settings;
    s.ZoneDisp |= zonedisp::MouseHide;
    s.LayerWindow = 0;                                   // not translucent: from 255
    // Levels run to 255 for opaque, so 40 is an opacity of about 0.157.
    s.LayerLevels[LayerWindowLevelMouseZoneHide] = 40;
    WorldClockWindow w(*scene.app, nullptr);
    w.resize(300, 220);
    w.show();
    QApplication::processEvents();
    QMouseEvent edge(QEvent::MouseMove, QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), Qt::NoButton, {}, {});
    QApplication::sendEvent(&w, &edge);                  // near the edge: nothing
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
    QMouseEvent inside(QEvent::MouseMove, QPointF(150, 100), w.mapToGlobal(QPointF(150, 100)), Qt::NoButton, {}, {});
    QApplication::sendEvent(&w, &inside);
    // The fade advances while events are processed. The wait ends once the level is reached or
    // after two seconds, and a fade that has not finished by then fails the last check.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 2000 && w.windowOpacity() > 40 / 255.0 + 0.01) QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_NEAR(w.windowOpacity(), 40 / 255.0, 0.01);
}

}  // namespace
