// Runs one settings-file load or save at a time on a worker thread while the
// clock keeps running: the GUI thread hands the worker a copy of the
// settings, the progress window "マルボリン - 設定ファイル" follows the
// worker, and the GUI thread applies a loaded copy, tells the windows to
// refresh and shows the completion message.
#pragma once

#include "settings/settings_file_job.h"

#include <QPointer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>

struct AppContext;
class QLabel;
class QProgressBar;
class QThread;

// Where the live alarm and world-clock data are. Any of them may be missing;
// the runner then reads them from the store for a save, and a load writes them
// to the store only.
struct SettingsFileSources {
    AlarmStoreData* alarms = nullptr;
    ZoneList* zones = nullptr;
    const SystemZoneTable* zoneTable = nullptr;
    // The schedule of this moment, for alarms loaded without a next ring.
    std::function<ScheduleContext()> schedule;
};

// The small window that shows a job's progress.
class SettingsFileProgressWindow : public QWidget {
    Q_OBJECT
public:
    SettingsFileProgressWindow(SettingsJobKind kind, int total, QWidget* owner);
    void Step(int steps);
    int Value() const;
    int Maximum() const;

private:
    QLabel* line_;
    QProgressBar* bar_;
};

class SettingsFileRunner : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Loading, Saving };

    SettingsFileRunner(AppContext& app, SettingsFileSources sources, QObject* parent = nullptr);
    ~SettingsFileRunner() override;  // waits for a running worker

    State Running() const { return state_; }
    bool Loading() const { return state_ == State::Loading; }
    // Starts a job; ignored (false) while another one runs or its end is
    // being told.
    bool Start(const SettingsFileJob& job);
    // A load asked for from outside (a request on the single-instance
    // socket): started at once when nothing runs, else queued and started
    // when the job before it has ended and its message was closed, one at a
    // time. False when kMaxQueuedLoads wait already.
    bool QueueLoad(const SettingsFileJob& job);
    static constexpr int kMaxQueuedLoads = 8;
    int QueuedLoads() const { return static_cast<int>(queued_.size()); }

    // How the end is told (default: a message box owned by the main window).
    std::function<void(const QString& text, bool failed)> showMessage;
    // The pause before the progress window closes, so that it is seen.
    int finishPauseMs = 1000;

    // The running job's progress window; none once the job has ended.
    SettingsFileProgressWindow* ProgressWindow() const { return progress_; }

signals:
    void finished(bool ok);

private:
    void Finish();
    void StartQueued();
    // False when the store could not keep what was loaded (a full disk).
    bool ApplyLoad(const SettingsFileJob& job, const SettingsFileData& loaded);
    SettingsFileData Snapshot() const;

    AppContext& app_;
    SettingsFileSources sources_;
    std::unique_ptr<KnownFolders> ownFolders_;
    std::unique_ptr<SystemZoneTable> ownZoneTable_;
    State state_ = State::Idle;
    bool reporting_ = false;  // the end of a job is being told
    std::deque<SettingsFileJob> queued_;
    QThread* worker_ = nullptr;
    QPointer<SettingsFileProgressWindow> progress_;

    struct Work;
    std::shared_ptr<Work> work_;
};
