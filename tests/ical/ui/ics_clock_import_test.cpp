// The running clock's iCalendar import and its button in the settings-file
// dialog, on the offscreen platform with an in-memory store.
#include "alarm/alarm_store.h"
#include "app/ui/app_context.h"
#include "ical/ui/ics_wiring.h"
#include "platform/memory_registry.h"
#include "store/ui/settings_file_dialog.h"
#include "store/ui/settings_file_runner.h"
#include "support/fixed_clock.h"
#include "support/temp_profile.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Runs the calendar import twice over: by calling ImportCalendarIntoClock directly, and by
// clicking the settings-file dialog's button, which passes a path and a group to
// app.importCalendar. The fixture ties a model, a fixed clock and an in-memory store into one
// AppContext, so a test can compare the alarm table in memory with what reached the store. Each
// test gets a fresh fixture, so no import leaks into the next.
struct ClockImport : ::testing::Test {
    Model model;
    FixedClock clock;
    AppContext app{model, clock};
    MemoryRegistry store;
    TempProfile profile;
    ScheduleContext schedule;

    void SetUp() override {
        app.store = &store;
        model.alarms.table.Allocate(3);
        // A text in the first entry marks it as taken, so an import has to land in entries[1].
        model.alarms.table.entries[0].MES = QStringLiteral("使用中");
        // A Tuesday at 09:00, one day after the weekly event's first Monday.
        schedule.ClockSeconds = civil::ToSeconds(2027, 1, 5, 9, 0, 0);
    }
    QString Write(const char* name, const QByteArray& bytes) {
        const QString path = profile.File(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

const QByteArray kWeekly =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:1@test\r\n"
    "DTSTAMP:20270101T000000Z\r\nSUMMARY:朝会\r\nDTSTART:20270104T093000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";

}  // namespace

TEST_F(ClockImport, AddsTheAlarmsAndStoresThem) {
    QString report;
    ASSERT_TRUE(ImportCalendarIntoClock(app, schedule, Write("w.ics", kWeekly), -1, report));
    EXPECT_EQ(report, QStringLiteral("1 件の予定をアラームにしました。"));
    const AlarmEntry& e = model.alarms.table.entries[1];
    EXPECT_EQ(e.MES, QStringLiteral("朝会"));
    // Monday 4 January 09:30 has already passed, so the weekly rule gives 11 January. Next counts
    // minutes, hence the division by 60.
    EXPECT_EQ(e.Next, civil::ToSeconds(2027, 1, 11, 9, 30, 0) / 60);
    EXPECT_EQ(model.run.AlarmCheckRequest, 2);
    // Read back into a separate table, so the check cannot pass on the model's copy alone.
    AlarmTable stored;
    ReadAlarmKey(store, stored, schedule);
    EXPECT_EQ(stored.entries[1].MES, QStringLiteral("朝会"));
}

TEST_F(ClockImport, RefusesWhileTheAlarmDialogEditsAndForBadFiles) {
    const AlarmTable before = model.alarms.table;
    QString report;
    QWidget dialog;
    app.windows.alarmDialog = &dialog;
    EXPECT_FALSE(ImportCalendarIntoClock(app, schedule, Write("w.ics", kWeekly), -1, report));
    EXPECT_TRUE(report.contains(QStringLiteral("アラームの設定を閉じて")));
    // Without this reset the next two calls would be refused for the open dialog, not for their
    // files.
    app.windows.alarmDialog = nullptr;
    EXPECT_FALSE(ImportCalendarIntoClock(app, schedule, Write("bad.ics", "BEGIN:VCALENDAR\r\n"), -1, report));
    EXPECT_FALSE(ImportCalendarIntoClock(app, schedule, profile.File("missing.ics"), -1, report));
    EXPECT_EQ(model.alarms.table.entries, before.entries);
    // Key 2 belongs to entries[1], the entry a successful import would have filled.
    EXPECT_FALSE(store.KeyExists(AlarmSubKey(2)));
}

TEST_F(ClockImport, SettingsFileDialogButtonHandsTheChosenFileOver) {
    SettingsFileRunner runner(app, {});
    {
        SettingsFileDialog without(app, runner, nullptr);
        EXPECT_TRUE(without.CalendarButton()->isHidden());
    }
    QString importedPath;
    int importedGroup = 0;
    app.importCalendar = [&](const QString& path, int group) {
        importedPath = path;
        importedGroup = group;
    };
    SettingsFileDialog dialog(app, runner, nullptr);
    // The dialog is never shown, so isVisible() would be false either way; isHidden() tells
    // whether the button itself was hidden.
    EXPECT_FALSE(dialog.CalendarButton()->isHidden());
    EXPECT_TRUE(dialog.CalendarButton()->isEnabled());
    // An empty path stands for a cancelled choice, which must not reach importCalendar.
    dialog.chooseCalendarFile = [] { return QString(); };
    dialog.CalendarButton()->click();
    EXPECT_TRUE(importedPath.isEmpty());
    dialog.chooseCalendarFile = [] { return QStringLiteral("/home/u/予定.ics"); };
    dialog.CalendarButton()->click();
    EXPECT_EQ(importedPath, QStringLiteral("/home/u/予定.ics"));
    EXPECT_EQ(importedGroup, -1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Index 3 arrives as group 2, while the untouched box arrived as -1.
    dialog.CalendarGroup()->setCurrentIndex(3);  // グループ3
    dialog.CalendarButton()->click();
    EXPECT_EQ(importedGroup, 2);
}
