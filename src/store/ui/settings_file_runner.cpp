// The settings-file worker, its progress window and the apply on the GUI thread.
#include "store/ui/settings_file_runner.h"

#include "app/ui/app_context.h"
#include "app/ui/command_target.h"
#include "alarm/alarm_random.h"
#include "platform/memory_registry.h"
#include "platform/system_zones.h"
#include "zone/zone_store.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

// What one job carries between the threads: the GUI thread fills it before
// the worker starts and reads it after the worker has ended.
// The worker shares nothing with the GUI thread while it runs: the zone
// table and the random draws are its own copies too.
struct SettingsFileRunner::Work {
    SettingsFileJob job;
    SettingsFileData data;
    SystemZoneTable zoneTable;
    AlarmRandom random;
    // Holds pointers to zoneTable and random of this same object, so a Work must not be copied or
    // moved once Start has filled it.
    SettingsFileEnv env;
    SettingsFileOutcome outcome;
};

SettingsFileProgressWindow::SettingsFileProgressWindow(SettingsJobKind kind, int total, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    // Closing the window also destroys it, which is why the runner and the progress callback hold
    // it through a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("マルボリン - 設定ファイル"));
    auto* icon = new QLabel(this);
    const QIcon appIcon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_FileDialogDetailedView)
                                                              : QApplication::windowIcon();
    icon->setPixmap(appIcon.pixmap(32, 32));
    line_ = new QLabel(kind == SettingsJobKind::Load ? QStringLiteral("設定ファイル、読み込み中...")
                                                     : QStringLiteral("設定ファイル、保存中..."),
                       this);
    bar_ = new QProgressBar(this);
    // The range is ten longer than the job's total, so a total of 30 gives a maximum of 40 and the
    // bar is not full at 30.
    bar_->setRange(0, total + 10);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(line_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(bar_);
    resize(320, sizeHint().height());
}

// QProgressBar ignores a value beyond its range, so the sum is capped: at 35 of 40, ten more steps
// give 40 instead of leaving the bar at 35.
void SettingsFileProgressWindow::Step(int steps) { bar_->setValue(std::min(bar_->maximum(), bar_->value() + steps)); }
int SettingsFileProgressWindow::Value() const { return bar_->value(); }
int SettingsFileProgressWindow::Maximum() const { return bar_->maximum(); }

SettingsFileRunner::SettingsFileRunner(AppContext& app, SettingsFileSources sources, QObject* parent)
    : QObject(parent), app_(app), sources_(std::move(sources)) {
    if (!app_.folders) ownFolders_ = MakeSystemKnownFolders();
    if (!sources_.zoneTable) {
        ownZoneTable_ = std::make_unique<SystemZoneTable>();
        LoadSystemZones(*MakeSystemZones(ZoneNames::WhenShown), app_.clock, app_.model.settings.AdjustOffset(),
                        app_.model.settings.ZoneDisp, *ownZoneTable_);
        sources_.zoneTable = ownZoneTable_.get();
    }
}

SettingsFileRunner::~SettingsFileRunner() {
    // A QThread must not be destroyed while it runs, so this blocks until the job and its pause
    // are over. Finish is not called from here, so a load that ends this way is not applied.
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
}

SettingsFileData SettingsFileRunner::Snapshot() const {
    SettingsFileData d;
    d.settings = app_.model.settings;
    const ScheduleContext schedule = sources_.schedule ? sources_.schedule() : ScheduleContext{};
    if (sources_.alarms) {
        d.alarms = *sources_.alarms;
    } else if (app_.store) {
        ReadSignalKey(*app_.store, d.alarms.signal);
        ReadTimerKey(*app_.store, d.alarms.timer);
        ReadAlarmKey(*app_.store, d.alarms.table, schedule);
    }
    if (sources_.zones && sources_.zones->loaded) {
        sources_.zoneTable->Ensure();  // the copy's list indices as the table has them
        d.zones = *sources_.zones;
    } else if (app_.store) {
        ReadZoneStore(*app_.store, *sources_.zoneTable, d.zones);
    }
    return d;
}

bool SettingsFileRunner::Start(const SettingsFileJob& job) {
    if (state_ != State::Idle || reporting_ || !job.categories.Any()) return false;
    auto work = std::make_shared<Work>();
    work->job = job;
    work->data = Snapshot();
    work->env.folders = app_.folders ? app_.folders : ownFolders_.get();
    work->zoneTable = *sources_.zoneTable;
    work->env.zoneTable = &work->zoneTable;
    work->env.clock = &app_.clock;
    work->env.schedule = sources_.schedule ? sources_.schedule() : ScheduleContext{};
    work->random.SeedFromLocalSeconds(app_.clock.LocalSeconds());
    work->env.schedule.random = &work->random;
    const int total = SettingsFileProgressTotal(job, work->data);

    state_ = job.kind == SettingsJobKind::Load ? State::Loading : State::Saving;
    progress_ = new SettingsFileProgressWindow(job.kind, total, app_.mainWindow);
    progress_->show();
    // The worker reports its steps to the progress window on the GUI thread.
    QPointer<SettingsFileProgressWindow> window = progress_;
    work->env.progress = [window](int steps) {
        QMetaObject::invokeMethod(
            qApp, [window, steps] { if (window) window->Step(steps); }, Qt::QueuedConnection);
    };
    work_ = work;
    const int pause = finishPauseMs;
    worker_ = QThread::create([work, pause] {
        if (work->job.kind == SettingsJobKind::Load) {
            work->outcome = LoadSettingsFile(work->job, work->data, work->env);
            // What the file did not hold is not applied.
            work->job.categories = work->outcome.loaded;
        } else
            work->outcome = SaveSettingsFile(work->job, work->data, work->env);
        if (pause > 0) QThread::msleep(static_cast<unsigned long>(pause));
    });
    connect(worker_, &QThread::finished, this, &SettingsFileRunner::Finish);
    worker_->start();
    return true;
}

void SettingsFileRunner::Finish() {
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
    std::shared_ptr<Work> work = std::move(work_);
    if (work->outcome.ok && work->job.kind == SettingsJobKind::Load && !ApplyLoad(work->job, work->data)) {
        work->outcome.ok = false;
        work->outcome.error = QStringLiteral("設定ファイル \n%1\n の設定を、設定の保存先 (%2) に書き込めませんでした。\n"
                                             "ディスクの空きを確かめてください。")
                                  .arg(work->job.path, app_.profileDir);
    }
    // The window deletes itself later, on a pass of the event loop; the job
    // that owned it has ended now, so the runner lets go of it at once.
    if (progress_) progress_->close();
    progress_ = nullptr;
    state_ = State::Idle;
    const bool ok = work->outcome.ok;
    const QString text = ok ? work->outcome.message : work->outcome.error;
    // What the job loaded is let go before its message waits for the user.
    work.reset();
    // The message box runs an event loop of its own: a job asked for meanwhile
    // waits in the queue instead of starting one box inside the other.
    reporting_ = true;
    if (showMessage) {
        showMessage(text, !ok);
    } else {
        QMessageBox box(ok ? QMessageBox::Information : QMessageBox::Warning, QStringLiteral("マルボリン"), text,
                        QMessageBox::Ok, app_.mainWindow);
        if (ok && !QApplication::windowIcon().isNull()) box.setIconPixmap(QApplication::windowIcon().pixmap(32, 32));
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        box.raise();
        box.activateWindow();
        box.exec();
    }
    reporting_ = false;
    emit finished(ok);
    if (!queued_.empty()) QTimer::singleShot(0, this, &SettingsFileRunner::StartQueued);
}

bool SettingsFileRunner::QueueLoad(const SettingsFileJob& job) {
    if (!job.categories.Any()) return false;
    if (state_ == State::Idle && !reporting_ && queued_.empty()) return Start(job);
    if (QueuedLoads() >= kMaxQueuedLoads) return false;
    queued_.push_back(job);
    return true;
}

void SettingsFileRunner::StartQueued() {
    while (!queued_.empty() && state_ == State::Idle && !reporting_) {
        const SettingsFileJob job = queued_.front();
        queued_.pop_front();
        if (Start(job)) return;
    }
}

bool SettingsFileRunner::ApplyLoad(const SettingsFileJob& job, const SettingsFileData& loaded) {
    // Without live lists the loaded ones go to the store only.
    SettingsFileData spare;
    AlarmStoreData& alarms = sources_.alarms ? *sources_.alarms : spare.alarms;
    ZoneList& zones = sources_.zones ? *sources_.zones : spare.zones;
    MemoryRegistry noStore;
    Registry& store = app_.store ? *app_.store : noStore;
    const SettingsApplySteps steps =
        ApplyLoadedSettings(job, loaded, {app_.model.settings, alarms, zones}, store, app_.mainWindow == nullptr);

    QWidget* main = app_.mainWindow;
    if (steps.rebuildMainWindow) SendCommand(main, cmd::Rebuild);
    if (steps.alarmsReplaced) {
        if (app_.recomputeAlarms) app_.recomputeAlarms();
        if (app_.hooks.findNextAlarm) app_.hooks.findNextAlarm();
        app_.model.run.AlarmCheckRequest = 2;
        if (app_.alarmsChanged) app_.alarmsChanged();
    }
    // A loaded category that turns a window on opens it at the loaded place,
    // one that turns it off closes it; an open one opens anew there. The
    // main window's own command closes and opens them; a window that closes
    // records its old place, so the loaded one is put back before it opens.
    ToolWindows& w = app_.windows;
    AppSettings& s = app_.model.settings;
    if (steps.calendar && main) {
        const AppSettings loadedPlace = s;
        if (w.calendar) SendCommand(main, cmd::Calendar);
        s.xCalPosi = loadedPlace.xCalPosi, s.yCalPosi = loadedPlace.yCalPosi;
        s.xCalSize = loadedPlace.xCalSize, s.yCalSize = loadedPlace.yCalSize;
        s.Calendar = 0;
        if (loadedPlace.Calendar) SendCommand(main, cmd::Calendar);
    }
    if (steps.dayCalendar && main) {
        const DayCalendarSettings loadedDay = s.DayInfo;
        if (w.dayCalendar) SendCommand(main, cmd::DayCalendar);
        s.DayInfo = loadedDay;
        s.DayInfo.DayInfoSetting &= ~1;
        if (loadedDay.DayInfoSetting & 1) SendCommand(main, cmd::DayCalendar);
    }
    if (steps.worldClock && main) {
        const std::int32_t loadedShow = s.ZoneDisp;
        const QRect loadedPlace(zones.ZoneXPosi, zones.ZoneYPosi, zones.ZoneXSize, zones.ZoneYSize);
        if (w.worldClock) SendCommand(main, cmd::WorldClock);
        zones.ZoneXPosi = static_cast<std::int16_t>(loadedPlace.x());
        zones.ZoneYPosi = static_cast<std::int16_t>(loadedPlace.y());
        zones.ZoneXSize = static_cast<std::int16_t>(loadedPlace.width());
        zones.ZoneYSize = static_cast<std::int16_t>(loadedPlace.height());
        WriteZoneStore(store, zones, ZoneStoreMode::WindowOnly);
        s.ZoneDisp = loadedShow & ~1;
        if (loadedShow & 1) SendCommand(main, cmd::WorldClock);
    }
    if (main) main->update();
    return steps.stored;
}
