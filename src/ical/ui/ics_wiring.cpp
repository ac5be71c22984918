/*
 * Imports a calendar file into the running clock's live alarm table and shows the outcome. The
 * wiring stores a callback in the context; each call reads the file, imports it, saves the table,
 * has the next alarm looked up again and finally opens the message box.
 */
#include "ical/ui/ics_wiring.h"

#include "alarm/alarm_store.h"
#include "app/ui/app_context.h"
#include "ical/ics_import.h"
#include "platform/user_file.h"

#include <QApplication>
#include <QMessageBox>

bool ImportCalendarIntoClock(AppContext& ctx, const ScheduleContext& schedule, const QString& path, int group,
                             QString& report) {
    // The alarm dialog edits a copy of the table that its "OK" puts back.
    if (ctx.windows.alarmDialog) {
        report = QStringLiteral("アラームの設定を閉じてから読み込んでください。");
        return false;
    }
    const UserFileRead read = ReadUserFile(path);
    if (!read.ok()) {
        report = QStringLiteral("%1 を読み込めません (%2)。").arg(path, read.Reason());
        return false;
    }
    IcsImportOptions options;
    options.group = group;
    options.schedule = schedule;
    AlarmStoreData& data = ctx.model.alarms;
    const IcsImportReport r = ImportIcs(read.bytes, data.table, options);
    report = r.Text();
    if (!r.ok) return false;
    if (r.added > 0) {
        // A failed save does not undo the import: the alarms stay in the live table, the report
        // gains a line and the result is still true.
        if (ctx.store && !SaveAlarmStore(*ctx.store, data, true))
            report += QStringLiteral("\nアラームを保存できませんでした。");
        if (ctx.hooks.findNextAlarm) ctx.hooks.findNextAlarm();
        ctx.model.run.AlarmCheckRequest = 2;
        if (ctx.mainWindow) ctx.mainWindow->update();
    }
    return true;
}

void WireCalendarImport(AppContext& ctx, std::function<ScheduleContext()> schedule) {
    // The context is held by reference and must outlive the callback. The schedule is asked for on
    // each call, so that "now" is the moment of the import.
    ctx.importCalendar = [&ctx, schedule](const QString& path, int group) {
        QString report;
        const bool ok = ImportCalendarIntoClock(ctx, schedule ? schedule() : ScheduleContext{}, path, group, report);
        QMessageBox box(ok ? QMessageBox::Information : QMessageBox::Warning, QStringLiteral("マルボリン"), report,
                        QMessageBox::Ok, ctx.mainWindow);
        if (ok && !QApplication::windowIcon().isNull()) box.setIconPixmap(QApplication::windowIcon().pixmap(32, 32));
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        box.raise();
        box.activateWindow();
        box.exec();
    };
}
