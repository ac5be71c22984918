/*
 * Checks how alarms are made, changed and listed through named fields in a QVariantMap.
 * AlarmFromFields turns the fields into an AlarmEntry or names the bad field in a ScriptError;
 * other calls append, remove and switch alarms in a table, and AlarmRecords turns a table back
 * into fields. The tests share a fixture with a fixed clock, so what counts as passed, today or
 * tomorrow doesn't depend on when they run. The last test closes the circle by feeding a record's
 * fields into AlarmFromFields again.
 */
#include "alarm/alarm_script.h"

#include "alarm/alarm_test_util.h"
#include "zone/zone_entry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Monday 2027-01-04, 08:00 on a computer in Japan, with two world-clock places.
class AlarmScript : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<ZoneEntry> entries(2);
        entries[0].currentOffset = 0;     // London in winter
        entries[1].currentOffset = -300;  // New York
        zones.SetEntries(entries);
        // ctx holds a bare pointer to zones, so zones has to live as long as ctx is used; as
        // members of one fixture they do.
        ctx.zones = &zones;
        // The two kinds of offset have opposite signs. A place's currentOffset is minutes ahead of
        // UTC, so New York is -300, while ComputerBias is the minutes to add to local time to
        // reach UTC, so Japan, nine hours ahead, is -540.
        ctx.ComputerBias = -540;
        ctx.ClockSeconds = Sec(2027, 1, 4, 8, 0);
    }
    // Uses a default entry as the template, so a result depends only on the given fields and ctx.
    // On failure there is no value and the reason is left in error, which this helper doesn't
    // clear.
    std::optional<AlarmEntry> Make(const QVariantMap& fields) { return AlarmFromFields(fields, AlarmEntry{}, ctx, error); }
    ZoneList zones;
    ScheduleContext ctx;
    ScriptError error;
};

std::string Show(const QVariantMap& f) {
    return QJsonDocument(QJsonObject::fromVariantMap(f)).toJson(QJsonDocument::Compact).toStdString();
}

// A null repeat or days leaves the key out altogether. That is how the cases reach the default, a
// single ring, and the error for missing days.
QVariantMap At(const char* time, const char* repeat = nullptr, const char* days = nullptr) {
    QVariantMap f{{"time", QString::fromUtf8(time)}};
    if (repeat) f.insert("repeat", QString::fromUtf8(repeat));
    if (days) f.insert("days", QString::fromUtf8(days));
    return f;
}

}  // namespace

TEST_F(AlarmScript, EachRepeatGivesTheDialogsScheduleFields) {
    const struct {
        QVariantMap fields;
        // Values as stored: years count from 1990, so 2027 is 37; Week 127 is all seven days; hour
        // -1 is every hour; month 0 is every month and day 0 the month's end. A monthly alarm
        // takes just the day from its date, a yearly one the month and day. A single ring at 08:00
        // moves to the 5th because the clock already stands at 08:00 on the 4th.
        int type, hour, minute, week, year, month, day;
    } cases[] = {
        {At("07:30", "daily"), AlarmTypeDaily, 7, 30, 127, 0, 1, 1},
        {At("07:45", "hourly"), AlarmTypeDaily, -1, 45, 127, 0, 1, 1},
        {At("07:30", "weekdays", "月水金"), AlarmTypeWeekday, 7, 30, 32 | 8 | 2, 0, 1, 1},
        {At("07:30", "weekdays", "mon, Wednesday,fri"), AlarmTypeWeekday, 7, 30, 32 | 8 | 2, 0, 1, 1},
        {At("07:30", "weekdays", "土曜日、日曜日"), AlarmTypeWeekday, 7, 30, 1 | 64, 0, 1, 1},
        {At("09:00", "month-end"), AlarmTypeDate, 9, 0, 127, 0, 0, 0},
        {At("2027-03-15 09:00", "monthly"), AlarmTypeDate, 9, 0, 127, 0, 0, 15},
        {At("2028-02-29 06:00", "yearly"), AlarmTypeDate, 6, 0, 127, 0, 2, 29},
        {At("2027-12-31 23:59"), AlarmTypeDate, 23, 59, 127, 37, 12, 31},
        // Once at "HH:MM": the next such minute, today or tomorrow.
        {At("09:00", "once"), AlarmTypeDate, 9, 0, 127, 37, 1, 4},
        {At("08:00"), AlarmTypeDate, 8, 0, 127, 37, 1, 5},
    };
    for (const auto& c : cases) {
        const auto e = Make(c.fields);
        // The entry is dereferenced below, so a refused case has to stop the test here.
        ASSERT_TRUE(e) << Show(c.fields) << " " << error.text.toStdString();
        EXPECT_EQ(e->ON & AlarmOnEnabled, AlarmOnEnabled);
        // Comparing all seven fields as one vector makes a failure print them side by side.
        EXPECT_EQ(std::vector<int>({e->Type, e->Hour, e->Minute, e->Week, e->Year, e->Month, e->Day}),
                  std::vector<int>({c.type, c.hour, c.minute, c.week, c.year, c.month, c.day}))
            << Show(c.fields);
    }
}

TEST_F(AlarmScript, TheOtherFieldsAndTheTemplate) {
    AlarmEntry templ;
    templ.MesTimer = 45;
    templ.LateCount = 7;
    const auto e = AlarmFromFields({{"time", "07:30"}, {"repeat", "daily"}, {"message", "一行目\n二行目"},
                                    {"file", "/usr/share/sounds/bell.oga"}, {"group", 3u}, {"zone", 2},
                                    {"wake", true}},
                                   templ, ctx, error);
    ASSERT_TRUE(e) << error.text.toStdString();
    EXPECT_EQ(e->MES, "一行目\r\n二行目");
    EXPECT_EQ(e->File, "/usr/share/sounds/bell.oga");
    EXPECT_EQ(e->Action, AlarmActionFile);
    // Scripts count groups from 1 and the entry from 0, so 3 becomes 2. A zone keeps its number.
    EXPECT_EQ(e->Group, 2);
    EXPECT_EQ(e->Zone, 2);
    EXPECT_EQ(e->Wake, 1);
    EXPECT_EQ(e->MesTimer, 45);  // what no field names comes from the template
    EXPECT_EQ(e->LateCount, 7);
}

TEST_F(AlarmScript, EveryBadFieldIsNamed) {
    // Values of the wrong type are refused, not converted: 730 as a time, "3" as a group, 1 as
    // wake. The long path is a slash and 262 letters, 263 characters in all; 131 line breaks,
    // stored as two characters each, make 262.
    const struct {
        QVariantMap fields;
        const char* field;
    } cases[] = {
        {{}, "time"},
        {At("24:00"), "time"},
        {At("7:3"), "time"},
        {{{"time", 730}}, "time"},
        {At("2027-02-29 07:00"), "time"},      // no such day
        {At("2027-01-04 07:59"), "time"},      // once, passed
        {At("2027-01-05 07:00", "daily"), "time"},
        {At("07:00", "monthly"), "time"},      // the day is missing
        {At("07:00", "weekly"), "repeat"},
        {At("07:00", "weekdays"), "days"},
        {At("07:00", "weekdays", "月x"), "days"},
        {At("07:00", "weekdays", "mo"), "days"},
        {At("07:00", "daily", "月"), "days"},
        {{{"time", "07:00"}, {"group", 0}}, "group"},
        {{{"time", "07:00"}, {"group", "3"}}, "group"},
        {{{"time", "07:00"}, {"zone", 3}}, "zone"},  // the list has two places
        {{{"time", "07:00"}, {"file", "bell.oga"}}, "file"},
        {{{"time", "07:00"}, {"file", QString(262, u'a').prepend(u'/')}}, "file"},
        {{{"time", "07:00"}, {"message", QString(262, u'a')}}, "message"},
        {{{"time", "07:00"}, {"message", QString(131, u'\n')}}, "message"},  // each line break is two
        {{{"time", "07:00"}, {"wake", 1}}, "wake"},
        {{{"time", "07:00"}, {"colour", "red"}}, "colour"},
    };
    for (const auto& c : cases) {
        // Without this, the field name left by the case before could hide a missing report.
        error = {};
        EXPECT_FALSE(Make(c.fields)) << Show(c.fields);
        EXPECT_EQ(error.field, c.field) << Show(c.fields) << " " << error.text.toStdString();
        EXPECT_TRUE(error.text.startsWith(QString::fromLatin1(c.field) + ": ")) << error.text.toStdString();
    }
}

TEST_F(AlarmScript, EditsKeepNumbersAndRelativeTargets) {
    // Alarm 3 follows alarm 2.
    AlarmEntry relative = Daily(6, 0);
    relative.Type = AlarmTypeRelative;
    relative.RelTarget = 2;
    // Alarm numbers and RelTarget count from 1 while entries counts from 0, so target 2 is
    // entries[1], the 7:00 alarm.
    AlarmTable t = TableOf({Daily(5, 0), Daily(7, 0), relative});
    t.Template.MES = "template";
    const auto added = AppendAlarm(t, Daily(9, 0), error);
    // The result is the index of the new entry, 3, and not its alarm number, 4.
    ASSERT_EQ(added, 3);
    EXPECT_EQ(t.Count(), 4);
    EXPECT_EQ(t.AlarmNumber, 4);
    EXPECT_EQ(t.playerSlots.size(), 4u);
    EXPECT_EQ(t.entries[3].Hour, 9);
    EXPECT_EQ(t.entries[2].RelTarget, 2);

    // Removing number 1 moves the others down by one. RelTarget has to go from 2 to 1 with them,
    // or the relative alarm, now number 2 itself, would name itself as its target.
    ASSERT_TRUE(RemoveAlarmNumber(t, 1, error)) << error.text.toStdString();
    EXPECT_EQ(t.Count(), 3);
    EXPECT_EQ(t.entries[1].RelTarget, 1);  // still the 7:00 alarm, now number 1
    EXPECT_EQ(t.entries[0].Hour, 7);

    ASSERT_TRUE(SetAlarmNumberOn(t, 3, false, error));
    EXPECT_EQ(t.entries[2].ON & AlarmOnEnabled, 0);
    // Three alarms are left, so 4 is the first number past the end.
    for (std::int64_t bad : {0LL, 4LL, -1LL}) {
        error = {};
        EXPECT_FALSE(SetAlarmNumberOn(t, bad, true, error));
        EXPECT_FALSE(RemoveAlarmNumber(t, bad, error));
        EXPECT_EQ(error.field, "number");
    }
    AlarmTable one = TableOf({Daily(5, 0)});
    // The only alarm of a table can't be removed.
    EXPECT_FALSE(RemoveAlarmNumber(one, 1, error));
    EXPECT_EQ(one.Count(), 1);

    AlarmTable empty;
    // Index 0 means success here; failure is an optional without a value, as the full table gives
    // below.
    EXPECT_EQ(AppendAlarm(empty, Daily(5, 0), error), 0);
    EXPECT_EQ(empty.AlarmNumber, 1);
    AlarmTable full;
    full.Allocate(10000);
    EXPECT_FALSE(AppendAlarm(full, Daily(5, 0), error));
    EXPECT_EQ(full.Count(), 10000);
}

TEST_F(AlarmScript, RecordsGiveTheNextRingInUtc) {
    // London is zone 1 with offset 0. The clock's 08:00 in Tokyo is 23:00 UTC on the 3rd, so 07:00
    // in London is still ahead.
    AlarmEntry london = Daily(7, 0);  // 16:00 in Tokyo
    london.Zone = 1;
    AlarmEntry off = Daily(9, 0);
    off.ON = 0;
    AlarmEntry weekdays = Daily(7, 30);
    weekdays.Type = AlarmTypeWeekday;
    weekdays.Week = 32 | 8 | 2;
    weekdays.MES = "会議\r\n資料";
    AlarmTable t = TableOf({london, off, weekdays});
    RecomputeNextRings(t, ctx);
    const auto records = AlarmRecords(t, ctx, true, false);
    ASSERT_EQ(records.size(), 3u);
    // Tokyo is UTC+9: 2027-01-04 16:00 in Tokyo is 07:00 UTC.
    EXPECT_EQ(records[0].nextUtc, Sec(2027, 1, 4, 7, 0));
    EXPECT_EQ(records[1].nextUtc, 0);
    EXPECT_FALSE(records[1].on);
    // Monday's 07:30 passed half an hour before the clock's 08:00, so Wednesday the 6th is next;
    // nine hours back is 22:30 on the 5th.
    EXPECT_EQ(records[2].nextUtc, Sec(2027, 1, 5, 22, 30));  // Wednesday 07:30 in Tokyo
    EXPECT_EQ(records[2].message, "会議");
    EXPECT_EQ(records[2].number, 3u);
    EXPECT_EQ(records[2].fields.value("days").toString(), "mon,wed,fri");
    EXPECT_EQ(records[2].fields.value("repeat").toString(), "weekdays");
    EXPECT_EQ(records[0].fields.value("zone").toUInt(), 1u);

    // With the last argument true the switched-off alarm is left out, yet the others keep their
    // table numbers: the second record is still number 3.
    const QJsonArray json = AlarmRecordsJson(AlarmRecords(t, ctx, true, true));
    ASSERT_EQ(json.size(), 2);
    const QJsonObject o = json[1].toObject();
    EXPECT_EQ(o.value("number").toInt(), 3);
    EXPECT_EQ(o.value("next").toInteger(), Sec(2027, 1, 5, 22, 30));
    EXPECT_EQ(o.value("days").toString(), "mon,wed,fri");
    EXPECT_EQ(o.value("time").toString(), "07:30");
}

TEST_F(AlarmScript, RecordsTurnBackIntoTheSameAlarm) {
    // What a record says is what made it: the fields of the listing, given
    // to AddAlarm again, give the same schedule.
    for (const QVariantMap& f : {At("07:30", "weekdays", "月水金"), At("2027-03-15 09:00", "monthly"),
                                 At("2028-02-29 06:00", "yearly"), At("2027-12-31 23:59"), At("09:00", "month-end")}) {
        const auto e = Make(f);
        ASSERT_TRUE(e) << Show(f);
        const AlarmScriptRecord r = AlarmRecords(TableOf({*e}), ctx, true, false)[0];
        QVariantMap again{{"repeat", r.fields["repeat"]}};
        QString time = r.fields["time"].toString();
        const QString date = r.fields["date"].toString();
        // The shape of the date tells which parts it holds: ten characters are a full date, ---15
        // is a day, --02-29 a month and day. Three dashes are tested before two because they would
        // match both. The parts filled in must make a real date for any day: January has 31 days,
        // and 2028 has a 29 February. Any other value leaves the time alone.
        if (date.size() == 10) time = date + " " + time;
        else if (date.startsWith("---")) time = "2027-01-" + date.mid(3) + " " + time;
        else if (date.startsWith("--")) time = "2028-" + date.mid(2) + " " + time;
        again["time"] = time;
        // An empty days field is left out, since days beside a daily repeat, for example, is an
        // error.
        if (!r.fields["days"].toString().isEmpty()) again["days"] = r.fields["days"];
        const auto back = Make(again);
        ASSERT_TRUE(back) << Show(again) << " " << error.text.toStdString();
        // The whole entry is compared, which works because both were made from the same default
        // template.
        EXPECT_EQ(*back, *e) << Show(f);
    }
}
