// The settings-file job: the file's layout and round trip, subsets of the
// categories, two saves into one file, files that cannot be written, and the
// apply step that leaves unchosen categories alone and writes the stores.
#include "alarm/alarm_section.h"
#include "platform/memory_registry.h"
#include "settings/settings_file_job.h"
#include "support/temp_profile.h"
#include "zone/zone_store.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A clock that stands still, so the date a save writes into the file's first line is known
// beforehand. It is built from local seconds, and the UTC time and the bias are derived for a zone
// nine hours ahead of UTC.
class FixedClock : public SystemClock {
public:
    explicit FixedClock(std::int64_t local) : local_(local) {}
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(local_); }
    // Must agree with the bias below: 9 * 3600 seconds are 540 minutes, and UTC is local time plus
    // the bias. Local 2026/3/4 5:06:07 gives 2026/3/3 20:06:07 here.
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(local_ - 9 * 3600); }
    int CurrentBiasMinutes() const override { return -540; }

private:
    std::int64_t local_;
};

// Starts from a default set and switches on just the listed categories; a category listed twice
// changes nothing.
SettingsCategories Only(std::initializer_list<SettingsCategory> list) {
    SettingsCategories c;
    for (SettingsCategory x : list) c[x] = true;
    return c;
}

// Decodes a saved file as UTF-16, so call it on a file that a save has written: the byte order
// mark is skipped unchecked.
QString Text(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray b = f.readAll();
    // The first two bytes are the mark, the rest are two-byte units in the machine's own order.
    // The bytes FF FE 41 00 give (4 - 2) / 2 = 1 unit, the letter A.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2);
}

// The raw bytes, mark included, for the check that Text cannot make because it drops the mark.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// What one job needs around it: a temporary folder, a fixed clock, the known folders and the zone
// table. A second Fixture in a test plays the part of another installation, whose data start from
// the defaults.
struct Fixture {
    SettingsFileData Fresh() const {
        SettingsFileData d;
        d.settings.EndTime = 1;
        // A first start's alarms, as the store gives them.
        ReadAlarmKey(MemoryRegistry(), d.alarms.table, ScheduleContext{});
        d.zones.SetEntries(DefaultZoneEntries());
        d.zones.loaded = true;
        return d;
    }
    // Fresh data with changes spread over several categories. The values differ from the defaults,
    // so a test can tell a loaded value from one left alone: DayInfoBackBitmap is 6 here and 2 in
    // Fresh, and the text of alarm 2 is empty there.
    SettingsFileData Customised() const {
        SettingsFileData d = Fresh();
        d.settings.xPosi = 640;
        d.settings.Colors[SecHandColor] = {1, 2, 3};
        // Lies in the folder that the fixture gives as the first known folder, so the file holds
        // it as %Documents%start.wav and a load turns it back into the full path.
        d.settings.FuncWav[0] = "/home/me/Documents/start.wav";
        d.settings.DayInfo.DayInfoBackBitmap = 6;
        d.settings.TimerFlag = 0x25;
        // The line break inside the text is deliberate: the file is made of lines, so a text of
        // two lines has to be stored in one value and come back whole.
        d.alarms.table.entries[2].MES = QStringLiteral("起床\r\n二行目");
        d.alarms.table.entries[2].Hour = 7;
        d.alarms.signal = SignalSettings{};
        d.zones.entries[0].Comment = QStringLiteral("本社");
        return d;
    }
    // The environment only borrows pointers into this fixture, so the fixture must outlive every
    // job run with it. No progress callback is set; a test that counts steps adds its own.
    SettingsFileEnv Env() const {
        SettingsFileEnv env;
        env.folders = folders.get();
        env.zoneTable = &zoneTable;
        env.clock = &clock;
        return env;
    }
    TempProfile profile;
    FixedClock clock{civil::ToSeconds(2026, 3, 4, 5, 6, 7)};
    // Every folder but the first stays an empty string. The list still needs its full length, one
    // place for each folder token.
    std::unique_ptr<KnownFolders> folders = [] {
        QStringList p(kFolderTokenCount);
        p[0] = "/home/me/Documents";
        return MakeFixedKnownFolders(p);
    }();
    SystemZoneTable zoneTable;
};

}  // namespace

// Saves changed data, loads the file into fresh data and saves that again. A value lost or altered
// on the way shows up as a differing line between the two files, even where no single check names
// it.
TEST(SettingsFileJob, SaveLoadSaveGivesTheSameFile) {
    Fixture fx;
    const QString first = fx.profile.File("first.ini");
    const QString second = fx.profile.File("second.ini");
    const SettingsCategories all = SettingsCategories::All();
    ASSERT_TRUE(SaveSettingsFile({SettingsJobKind::Save, first, all}, fx.Customised(), fx.Env()).ok);

    const QByteArray bytes = Bytes(first);
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QString text = Text(first);
    EXPECT_TRUE(text.startsWith(QStringLiteral("; マルボリン, 2026/3/4 5:06:07,\r\n\r\n[Clock]\r\nAppType=3\r\n")));
    QStringList sections;
    const QStringList lines = text.split("\r\n");
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(u'[')) {
            sections << lines[i];
            EXPECT_EQ(lines[i - 1], "") << lines[i].toStdString();
        }
    EXPECT_EQ(sections, (QStringList{"[Clock]", "[ALARM]", "[TimeZone]", "[DayInfomation]"}));
    EXPECT_TRUE(text.contains("\r\nFuncWav1=%Documents%start.wav\r\n"));

    Fixture other;
    // Starts from defaults rather than from the saved data, so the values checked below can only
    // have come out of the file.
    SettingsFileData loaded = other.Fresh();
    const SettingsFileOutcome in = LoadSettingsFile({SettingsJobKind::Load, first, all}, loaded, other.Env());
    ASSERT_TRUE(in.ok) << in.error.toStdString();
    EXPECT_EQ(loaded.settings.xPosi, 640);
    EXPECT_EQ(loaded.settings.TimerFlag, 0x25);
    EXPECT_EQ(loaded.alarms.table.entries[2].MES, QStringLiteral("起床\r\n二行目"));
    EXPECT_EQ(loaded.settings.DayInfo.DayInfoBackBitmap, 6);

    // Another time for the second save, which proves that the date is taken from the clock at each
    // save and not carried over from the loaded file.
    FixedClock later(civil::ToSeconds(2027, 1, 1, 0, 0, 0));
    SettingsFileEnv env = other.Env();
    env.clock = &later;
    ASSERT_TRUE(SaveSettingsFile({SettingsJobKind::Save, second, all}, loaded, env).ok);
    const QString again = Text(second);
    EXPECT_TRUE(again.startsWith(QStringLiteral("; マルボリン, 2027/1/1 0:00:00,\r\n")));
    const QStringList againLines = again.split("\r\n");
    // Stops the test on unequal lengths, as the loop below uses one index for both lists.
    ASSERT_EQ(againLines.size(), lines.size());
    for (int i = 1; i < lines.size(); ++i) EXPECT_EQ(againLines[i], lines[i]) << "line " << i + 1;
}

TEST(SettingsFileJob, TextsKeepTheirBlanksAndQuotesAndPlainValuesStayBare) {
    Fixture fx;
    const QString path = fx.profile.File("texts.ini");
    SettingsFileData d = fx.Customised();
    const QStringList texts = {QStringLiteral("  起床"), QStringLiteral("\"a b\""), QStringLiteral("/tmp/a.wav "),
                               QStringLiteral(" \"x\" "), QStringLiteral("\""), QStringLiteral("\"\"")};
    // Shifts the list by one and by two places, so every text passes through all three fields. For
    // i = 5 the message is texts[5], Param is texts[0] and File is texts[1].
    for (int i = 0; i < texts.size(); ++i) {
        d.alarms.table.entries[i].MES = texts[i];
        d.alarms.table.entries[i].Param = texts[(i + 1) % texts.size()];
        d.alarms.table.entries[i].File = texts[(i + 2) % texts.size()];
    }
    d.zones.entries[0].Comment = QStringLiteral(" 本社 ");
    d.settings.FuncWav[1] = QStringLiteral("/tmp/b.wav\t");
    const SettingsCategories all = SettingsCategories::All();
    ASSERT_TRUE(SaveSettingsFile({SettingsJobKind::Save, path, all}, d, fx.Env()).ok);
    const QString text = Text(path);
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nAppType=3\r\n")));  // plain values stay bare
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nFuncWav1=%Documents%start.wav\r\n")));

    Fixture other;
    SettingsFileData loaded = other.Fresh();
    ASSERT_TRUE(LoadSettingsFile({SettingsJobKind::Load, path, all}, loaded, other.Env()).ok);
    for (int i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded.alarms.table.entries[i].MES, d.alarms.table.entries[i].MES);
        EXPECT_EQ(loaded.alarms.table.entries[i].Param, d.alarms.table.entries[i].Param);
        EXPECT_EQ(loaded.alarms.table.entries[i].File, d.alarms.table.entries[i].File);
    }
    EXPECT_EQ(loaded.zones.entries[0].Comment, d.zones.entries[0].Comment);
    EXPECT_EQ(loaded.settings.FuncWav[1], d.settings.FuncWav[1]);
}

// A second save adds to the file instead of replacing it: the sections and keys of the first stay,
// and new sections follow behind them.
TEST(SettingsFileJob, SubsetsAndTwoSavesIntoOneFile) {
    Fixture fx;
    const QString path = fx.profile.File("sub.ini");
    ASSERT_TRUE(SaveSettingsFile({SettingsJobKind::Save, path, Only({DayCalendar})}, fx.Customised(), fx.Env()).ok);
    const ProfileFile day = ProfileFile::Load(path);
    EXPECT_EQ(day.Sections(), (QStringList{"Clock", "DayInfomation"}));
    EXPECT_EQ(day.Keys("Clock"), (QStringList{"AppType", "AppVersion", "UniCode", "DayInfoBackColor", "DayInfoTextColor",
                                              "DayInfoTextDayColor", "DayInfoTextSunColor", "DayInfoTextSatColor"}));
    EXPECT_EQ(day.GetInt("DayInfomation", "DayInfoBackBitmap", -1), 6);

    ASSERT_TRUE(SaveSettingsFile({SettingsJobKind::Save, path, Only({TimeSignal, WorldClock})}, fx.Customised(), fx.Env()).ok);
    const ProfileFile both = ProfileFile::Load(path);
    EXPECT_EQ(both.Sections(), (QStringList{"Clock", "DayInfomation", "ALARM", "TimeZone"}));
    EXPECT_TRUE(both.HasKey("Clock", "DayInfoTextColor"));
    EXPECT_TRUE(both.HasKey("Clock", "ZoneDisp"));
    // The time signal shares the [ALARM] section with the alarms, so the section is there although
    // the alarms were not chosen; the missing AlarmNumber shows that none were written.
    EXPECT_FALSE(both.HasKey("ALARM", "AlarmNumber"));
    const QString text = Text(path);
    // The dated comment is renewed, not repeated, and each of the four sections still has its
    // blank line in front.
    EXPECT_EQ(text.count(QStringLiteral("; マルボリン,")), 1);
    EXPECT_EQ(text.count("\r\n\r\n["), 4);
}

TEST(SettingsFileJob, UnwritableFileNamesFileAndReason) {
    Fixture fx;
    const QString path = fx.profile.File("no-such-folder/x.ini");
    const SettingsFileOutcome out = SaveSettingsFile({SettingsJobKind::Save, path, SettingsCategories::All()},
                                                     fx.Customised(), fx.Env());
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.error.contains(path));
    // The path alone is not enough: more than 20 further characters must give the reason.
    EXPECT_GT(out.error.size(), path.size() + 20);

    SettingsFileData data = fx.Fresh();
    EXPECT_FALSE(LoadSettingsFile({SettingsJobKind::Load, path, SettingsCategories::All()}, data, fx.Env()).ok);
}

TEST(SettingsFileJob, BadFilesLoadWhatTheyCan) {
    Fixture fx;
    // The first input has values of the wrong kind or out of range, the second a zero byte and
    // stray bytes after a number. The zero byte is appended by itself because a C string literal
    // would end at it.
    const QByteArray inputs[] = {
        QByteArray("[Clock]\nxPosi=12\nStyle=banana\nColor=1\n[ALARM]\nAlarmNumber=-5\n[TimeZone]\nZoneNumber=99\n"),
        QByteArray("[Clock]\r\nxPosi=3").append(QByteArray(1, '\0')).append("\xFF\xFE garbage"),
    };
    for (const QByteArray& bytes : inputs) {
        const QString path = fx.profile.Write("bad.ini", bytes);
        SettingsFileData data = fx.Fresh();
        const SettingsFileOutcome out = LoadSettingsFile({SettingsJobKind::Load, path, SettingsCategories::All()}, data, fx.Env());
        // Bad values do not make the load fail; they must end up within the limits that follow.
        EXPECT_TRUE(out.ok);
        EXPECT_GE(data.settings.Style, 1);
        EXPECT_LE(data.settings.Style, 3);
        EXPECT_LE(data.zones.entries.size(), 8u);
    }
}

TEST(SettingsFileJob, ApplyLeavesUnchosenCategoriesAndWritesTheStores) {
    Fixture fx;
    const QString path = fx.profile.File("apply.ini");
    ASSERT_TRUE(SaveSettingsFile({SettingsJobKind::Save, path, SettingsCategories::All()}, fx.Customised(), fx.Env()).ok);

    SettingsFileData live = fx.Fresh();
    live.settings.xPosi = 5;
    const SettingsFileJob job{SettingsJobKind::Load, path, Only({ColoursTextSound, WorldClock, Timer})};
    // The job fills a copy while the live data go on changing; the apply step then carries over
    // just the chosen categories. Applying the whole copy would undo the yPosi set below.
    SettingsFileData copy = live;
    ASSERT_TRUE(LoadSettingsFile(job, copy, fx.Env()).ok);
    live.settings.yPosi = 99;  // changed on the GUI thread while the job ran

    // Begins empty, so a key found in it afterwards was written by the apply step.
    auto store = MakeMemoryRegistry();
    const SettingsApplySteps steps =
        ApplyLoadedSettings(job, copy, {live.settings, live.alarms, live.zones}, *store, true);
    EXPECT_TRUE(steps.rebuildMainWindow);
    EXPECT_TRUE(steps.worldClock);
    EXPECT_FALSE(steps.alarmsReplaced);
    EXPECT_EQ(live.settings.Colors[SecHandColor], (SettingsColor{1, 2, 3}));
    EXPECT_EQ(live.settings.FuncWav[0], "/home/me/Documents/start.wav");
    EXPECT_EQ(live.settings.TimerFlag, 0x25);
    EXPECT_EQ(live.settings.xPosi, 5);   // SizePosition was not chosen
    EXPECT_EQ(live.settings.yPosi, 99);
    // The file holds 6, but the calendar was not chosen, so the default stays.
    EXPECT_EQ(live.settings.DayInfo.DayInfoBackBitmap, 2);
    EXPECT_EQ(live.alarms.table.entries[2].MES, "");
    EXPECT_EQ(live.zones.entries[0].Comment, QStringLiteral("本社"));

    std::uint32_t v = 0;
    EXPECT_TRUE(store->ReadDword(kProgramKey, "TimerFlag", v));
    EXPECT_EQ(v, 0x25u);
    EXPECT_TRUE(store->KeyExists(kZoneStoreKey));
    EXPECT_TRUE(store->KeyExists(kTimerKey));
    EXPECT_FALSE(store->KeyExists(kAlarmKey));  // the alarms were not chosen
}

TEST(SettingsFileJob, ProgressStaysWithinTheBar) {
    Fixture fx;
    const QString path = fx.profile.File("progress.ini");
    for (const SettingsCategories& c : {SettingsCategories::All(), Only({DayCalendar}), Only({Alarms, Specific})}) {
        int steps = 0;
        SettingsFileEnv env = fx.Env();
        // The callback receives increments, not a running total, so they are summed and the sum is
        // reset before the load.
        env.progress = [&](int n) { steps += n; };
        const SettingsFileData data = fx.Customised();
        const int total = SettingsFileProgressTotal({SettingsJobKind::Save, path, c}, data);
        ASSERT_TRUE(SaveSettingsFile({SettingsJobKind::Save, path, c}, data, env).ok);
        // The sum may pass the announced total by 10 at most.
        EXPECT_LE(steps, total + 10);
        EXPECT_GT(steps, 0);
        SettingsFileData back = fx.Fresh();
        steps = 0;
        const int loadTotal = SettingsFileProgressTotal({SettingsJobKind::Load, path, c}, back);
        ASSERT_TRUE(LoadSettingsFile({SettingsJobKind::Load, path, c}, back, env).ok);
        EXPECT_LE(steps, loadTotal + 10);
    }
}

TEST(SettingsFileJob, OnlyTheCategoriesTheFileHoldsAreLoadedAndApplied) {
    Fixture fx;
    const QString sizeOnly = fx.profile.File("size.ini");
    ASSERT_TRUE(SaveSettingsFile({SettingsJobKind::Save, sizeOnly, Only({SizePosition})}, fx.Customised(), fx.Env()).ok);
    const QString alarmsOnly = fx.profile.File("alarms.ini");
    ASSERT_TRUE(SaveSettingsFile({SettingsJobKind::Save, alarmsOnly, Only({Alarms})}, fx.Customised(), fx.Env()).ok);
    struct Case {
        const char* what;
        QString path;
        // Also decides the expected outcome: a load succeeds exactly when this set has a category
        // in it.
        SettingsCategories loaded;  // none: the file is refused
    };
    const Case cases[] = {
        {"the size category alone", sizeOnly, Only({SizePosition})},
        {"the alarms alone", alarmsOnly, Only({Alarms})},
        {"an empty file", fx.profile.Write("empty.ini", QByteArray()), {}},
        {"bytes that are no text", fx.profile.Write("junk.ini", QByteArray(5000, '\x9C')), {}},
        {"a text file", fx.profile.Write("notes.txt", "shopping: eggs, milk\n[notes]\nitem=1\n"), {}},
        {"sections without keys", fx.profile.Write("bare.ini", "[Clock]\nAppType=3\n[ALARM]\nAppType=3\n"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFileData live = fx.Fresh();
        // Marks in the live data that no file contains. If a category missing from the file were
        // applied all the same, its mark would be gone.
        live.alarms.table.entries[4].MES = QStringLiteral("歯医者");
        live.zones.entries[1].Comment = QStringLiteral("支店");
        live.settings.xPosi = 5;
        const SettingsFileData before = live;
        SettingsFileData copy = live;
        const SettingsFileJob job{SettingsJobKind::Load, c.path, SettingsCategories::All()};
        const SettingsFileOutcome out = LoadSettingsFile(job, copy, fx.Env());
        ASSERT_EQ(out.ok, c.loaded.Any()) << out.error.toStdString();
        if (!out.ok) {
            EXPECT_TRUE(out.error.contains(c.path));
            continue;
        }
        EXPECT_EQ(out.loaded.on, c.loaded.on);
        // Everything was asked for, so what was not loaded must be reported as not in the file,
        // category by category.
        for (int i = 0; i < SettingsCategoryCount; ++i) EXPECT_EQ(out.notInFile.on[i], !c.loaded.on[i]) << i;
        EXPECT_TRUE(out.message.contains(QStringLiteral("ファイルになかった次の設定は、そのままです。")));
        auto store = MakeMemoryRegistry();
        // Applies with the categories the load found, not with the job's full set; that keeps the
        // defaults in the copy from overwriting live settings.
        ApplyLoadedSettings({SettingsJobKind::Load, c.path, out.loaded}, copy, {live.settings, live.alarms, live.zones},
                            *store, true);
        if (c.loaded[Alarms]) {
            EXPECT_EQ(live.alarms.table.entries[2].Hour, 7);
        } else {
            EXPECT_EQ(live.alarms.table.entries[4].MES, before.alarms.table.entries[4].MES);
            EXPECT_FALSE(store->KeyExists(kAlarmKey));
        }
        // Neither accepted file holds the world clock, so its entries and its store key stay
        // untouched in both.
        EXPECT_EQ(live.zones.entries[1].Comment, QStringLiteral("支店"));
        EXPECT_FALSE(store->KeyExists(kZoneStoreKey));
        EXPECT_EQ(live.settings.xPosi, c.loaded[SizePosition] ? 640 : 5);
        EXPECT_EQ(live.settings.FontName, before.settings.FontName);
    }
}
