// The settings-file dialog and its worker, and the uninstall dialog, on the
// offscreen platform with an in-memory store.
#include "app/ui/app_context.h"
#include "platform/memory_registry.h"
#include "store/ui/settings_file_dialog.h"
#include "store/ui/settings_file_runner.h"
#include "store/ui/store_wiring.h"
#include "store/ui/uninstall_dialog.h"
#include "support/temp_profile.h"
#include "zone/zone_store.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// All three answers describe one instant: local time equals UTC, which fits a bias of zero
// minutes. Change one and the others have to follow.
class FixedClock : public SystemClock {
public:
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(civil::ToSeconds(2026, 1, 2, 3, 4, 5)); }
    civil::SystemTime UtcTime() const override { return LocalTime(); }
    int CurrentBiasMinutes() const override { return 0; }
};

// The condition is tested before any event is processed, so one that already holds returns at
// once. Events run on the test's own thread, which is how results from a worker get delivered
// here. A condition that is never true makes this a plain wait of ms milliseconds with the event
// loop alive.
bool SpinUntil(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more, so a condition met in the last round before the time limit still counts as
    // success.
    return done();
}

// Starts from an empty choice and switches on just the listed categories.
SettingsCategories Only(std::initializer_list<SettingsCategory> list) {
    SettingsCategories c;
    for (SettingsCategory x : list) c[x] = true;
    return c;
}

class StoreDialogs : public ::testing::Test {
protected:
    // The context and the sources receive plain pointers to members of this fixture, so the
    // fixture owns everything a job touches. A test can change model, zones or ctx directly and
    // the next job works on the changed data.
    StoreDialogs() : ctx(model, clock) {
        store = MakeMemoryRegistry();
        ctx.store = store.get();
        QStringList paths(kFolderTokenCount);
        // The list needs one place per folder token, but only the first gets a real folder, inside
        // the temporary profile. The others stay null strings.
        paths[0] = profile.File("Documents");
        folders = MakeFixedKnownFolders(paths);
        ctx.folders = folders.get();
        // The default entries give the tests a list to index into, such as entries[1].
        zones.SetEntries(DefaultZoneEntries());
        zones.loaded = true;
        // The store is still empty here, so the alarm table gets what the reader makes of a
        // missing key.
        ReadAlarmKey(*store, alarms.table, ScheduleContext{});
        sources.alarms = &alarms;
        sources.zones = &zones;
        sources.zoneTable = &zoneTable;
    }
    // Runs one job to its end and returns the message it showed.
    QString RunJob(SettingsFileRunner& runner, const SettingsFileJob& job, bool* failed = nullptr) {
        // The callback installed below refers to locals of this call. Whoever starts another job
        // on the same runner afterwards has to set showMessage again first, either by hand or
        // through another RunJob.
        QString message;
        bool done = false;
        runner.finishPauseMs = 0;
        runner.showMessage = [&](const QString& text, bool f) {
            message = text;
            if (failed) *failed = f;
            done = true;
        };
        // EXPECT instead of ASSERT, because the fatal gtest macros need a function that returns
        // void.
        EXPECT_TRUE(runner.Start(job));
        EXPECT_TRUE(SpinUntil([&] { return done; }));
        return message;
    }
    TempProfile profile;
    Model model;
    FixedClock clock;
    std::unique_ptr<Registry> store;
    std::unique_ptr<KnownFolders> folders;
    // Declared after model, clock, store and folders: members are built in this order and
    // destroyed in reverse, so the context is made from finished objects and goes away before the
    // store and folders it points to.
    AppContext ctx;
    AlarmStoreData alarms;
    ZoneList zones;
    SystemZoneTable zoneTable;
    SettingsFileSources sources;
};

}  // namespace

TEST_F(StoreDialogs, SettingsFileDialogEnablesItsButtonsByTheBoxes) {
    SettingsFileRunner runner(ctx, sources);
    SettingsFileDialog dialog(ctx, runner, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("マルボリン - 設定の読み込みと保存"));
    EXPECT_TRUE(model.run.modalDialogOpen);
    EXPECT_EQ(dialog.Box(Specific)->text(), QStringLiteral("『マルボリン』 特有の設定"));
    EXPECT_FALSE(dialog.LoadButton()->isEnabled());
    EXPECT_FALSE(dialog.SaveButton()->isEnabled());
    // One ticked box is enough for both buttons; None takes it away again and All ticks the full
    // set.
    dialog.Box(Timer)->click();
    EXPECT_TRUE(dialog.LoadButton()->isEnabled());
    EXPECT_TRUE(dialog.SaveButton()->isEnabled());
    EXPECT_TRUE(dialog.Chosen()[Timer]);
    dialog.NoneButton()->click();
    EXPECT_FALSE(dialog.SaveButton()->isEnabled());
    dialog.AllButton()->click();
    EXPECT_EQ(dialog.Chosen().on, SettingsCategories::All().on);

    // Cancelling the file dialog changes nothing.
    dialog.chooseFile = [](SettingsJobKind) { return QString(); };
    dialog.SaveButton()->click();
    EXPECT_EQ(runner.Running(), SettingsFileRunner::State::Idle);

    // A chosen file starts the job and closes the dialog.
    const QString path = profile.File("from-dialog.ini");
    // The path is given for a save only. If the button asked for a load, the empty answer would
    // count as a cancel and the wait below would fail.
    dialog.chooseFile = [&](SettingsJobKind kind) { return kind == SettingsJobKind::Save ? path : QString(); };
    runner.finishPauseMs = 0;
    bool done = false;
    // Has to be in place before the click, because the click itself starts the job.
    runner.showMessage = [&](const QString&, bool) { done = true; };
    dialog.SaveButton()->click();
    // The dialog is accepted on the click, without waiting for the file to be written. The job
    // goes on in the runner, which belongs to the test and not to the dialog.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(SpinUntil([&] { return done; }));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(StoreDialogs, DialogSavesThenLoadsWithOneRunner) {
    SettingsFileRunner runner(ctx, sources);
    runner.finishPauseMs = 0;
    // A counter instead of a flag, so that the second wait cannot be satisfied by the message of
    // the first job.
    int messages = 0;
    runner.showMessage = [&](const QString&, bool failed) {
        EXPECT_FALSE(failed);
        ++messages;
    };
    const QString path = profile.File("twice.ini");
    model.settings.Colors[SecHandColor] = {1, 2, 3};
    {
        SettingsFileDialog dialog(ctx, runner, nullptr);
        dialog.chooseFile = [&](SettingsJobKind) { return path; };
        dialog.AllButton()->click();
        dialog.SaveButton()->click();
        ASSERT_TRUE(SpinUntil([&] { return messages == 1; }));
    }
    // The first dialog has left its scope; a flag that stayed set would show here.
    EXPECT_FALSE(model.run.modalDialogOpen);
    // Overwritten between the jobs, so the colour expected at the end can only come from the file.
    model.settings.Colors[SecHandColor] = {9, 9, 9};
    {
        SettingsFileDialog dialog(ctx, runner, nullptr);
        dialog.chooseFile = [&](SettingsJobKind kind) { return kind == SettingsJobKind::Load ? path : QString(); };
        dialog.AllButton()->click();
        dialog.LoadButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_TRUE(SpinUntil([&] { return messages == 2; }));
    }
    EXPECT_EQ(model.settings.Colors[SecHandColor], (SettingsColor{1, 2, 3}));
    QString stored;
    EXPECT_TRUE(store->ReadString(kProgramKey, "SecHandColor", 20, stored));  // no main window: the job stores it
    EXPECT_EQ(stored, "1,2,3");
}

TEST_F(StoreDialogs, SaveThenLoadOnTheWorkerWithProgressAndMessage) {
    SettingsFileRunner runner(ctx, sources);
    // One marked value in each of three categories: a colour, the window position and a zone
    // comment. All three are saved, then spoiled, and the load picks only the first and the last
    // category, so the position has to keep its spoiled value of 10.
    model.settings.Colors[Color] = {11, 22, 33};
    model.settings.xPosi = 400;
    zones.entries[1].Comment = QStringLiteral("支店");
    const QString path = profile.File("job.ini");
    const QString saved = RunJob(runner, {SettingsJobKind::Save, path, SettingsCategories::All()});
    EXPECT_TRUE(saved.endsWith(QStringLiteral("を保存しました。")));
    EXPECT_EQ(runner.ProgressWindow(), nullptr);  // closed at the end

    model.settings.Colors[Color] = {0, 0, 0};
    model.settings.xPosi = 10;
    zones.entries[1].Comment.clear();
    ctx.hooks.settingsFileLoading = [&runner] { return runner.Loading(); };
    bool sawLoading = false;
    bool done = false;
    // Unlike the zero in RunJob, this pause leaves time to see the progress window with a value
    // above zero before the job finishes.
    runner.finishPauseMs = 300;
    // Becomes null by itself when the window is deleted, which lets the test tell closing from
    // deletion: hidden but still existing when the message comes, gone after more events have run.
    QPointer<SettingsFileProgressWindow> window;
    runner.showMessage = [&](const QString& text, bool failed) {
        EXPECT_FALSE(failed);
        EXPECT_TRUE(window && window->isHidden());  // closed before the message
        EXPECT_EQ(text, CompletionMessage(SettingsJobKind::Load, path, Only({ColoursTextSound, WorldClock})));
        done = true;
    };
    ASSERT_TRUE(runner.Start({SettingsJobKind::Load, path, Only({ColoursTextSound, WorldClock})}));
    // Read before any event is processed, so the runner must already report loading when Start
    // returns.
    sawLoading = ctx.hooks.settingsFileLoading();
    // The refused save must not disturb the running load: the callback above still expects the
    // completion text of the load.
    EXPECT_FALSE(runner.Start({SettingsJobKind::Save, path, SettingsCategories::All()}));  // one job at a time
    ASSERT_NE(runner.ProgressWindow(), nullptr);
    // Filled in only now, although the callback above already uses it. That works because the
    // message is shown later, while events are processed.
    window = runner.ProgressWindow();
    EXPECT_EQ(runner.ProgressWindow()->windowTitle(), QStringLiteral("マルボリン - 設定ファイル"));
    SpinUntil([&] { return runner.ProgressWindow() && runner.ProgressWindow()->Value() > 0; });
    EXPECT_GT(runner.ProgressWindow()->Value(), 0);
    ASSERT_TRUE(SpinUntil([&] { return done; }));
    EXPECT_EQ(runner.ProgressWindow(), nullptr);
    EXPECT_TRUE(SpinUntil([&] { return window.isNull(); }));  // and deleted once the event loop runs
    EXPECT_TRUE(sawLoading);
    EXPECT_FALSE(ctx.hooks.settingsFileLoading());
    EXPECT_EQ(model.settings.Colors[Color], (SettingsColor{11, 22, 33}));
    EXPECT_EQ(model.settings.xPosi, 10);  // size and position were not chosen
    EXPECT_EQ(zones.entries[1].Comment, QStringLiteral("支店"));
    EXPECT_TRUE(store->KeyExists(kZoneStoreKey));  // the zone list was stored
}

TEST_F(StoreDialogs, UnwritableFileIsReported) {
    SettingsFileRunner runner(ctx, sources);
    // The parent folder does not exist and opening a file does not create it, so the save must
    // fail. The failure comes through the same showMessage callback as a success, with the flag
    // set and the path in the text.
    const QString path = profile.File("missing-folder/x.ini");
    bool failed = false;
    const QString message = RunJob(runner, {SettingsJobKind::Save, path, SettingsCategories::All()}, &failed);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(message.contains(path));
}

TEST_F(StoreDialogs, UninstallRemovesOursKeepsTheNeighbourAndStopsWriting) {
    store->CreateKey("Software\\Dornwerk\\OtherProgram");
    // Numbers are padded to at least two digits: 1 gives Alarm\01, while 150 gives Alarm\150. The
    // count matches the 150 handed to the dialog below.
    for (int i = 1; i <= 150; ++i) store->CreateKey(ProgramSubKey(QStringLiteral("Alarm\\%1").arg(i, 2, 10, QChar(u'0'))));
    store->CreateKey(ProgramSubKey("DayInfomation"));
    const QString entry = profile.Write("autostart/marvolin.desktop", "[Desktop Entry]\n");

    UninstallDialog dialog(ctx, [] { return 150; }, nullptr);
    // Points the dialog at a file in the temporary profile, so that this is the entry it removes.
    dialog.autostartEntries = {entry};
    EXPECT_TRUE(dialog.SettingsBox()->isEnabled());
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    dialog.SettingsBox()->click();
    ASSERT_TRUE(dialog.DeleteButton()->isEnabled());

    QString asked, told;
    // The first round answers no. The dialog must stay usable, because the same object is clicked
    // again for the second round.
    dialog.ask = [&](const QString&, const QString& text) { asked = text; return false; };
    dialog.tell = [&](const QString&, const QString& text, bool) { told = text; };
    dialog.DeleteButton()->click();
    EXPECT_TRUE(store->KeyExists(kProgramKey));  // "いいえ" leaves everything
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(told.isEmpty());

    dialog.ask = [&](const QString&, const QString& text) { asked = text; return true; };
    dialog.DeleteButton()->click();
    EXPECT_TRUE(asked.contains(QStringLiteral("○『マルボリン』の設定情報")));
    EXPECT_EQ(told, QStringLiteral("アンインストールに、成功しました。"));
    EXPECT_FALSE(store->KeyExists(kProgramKey));
    EXPECT_TRUE(store->KeyExists("Software\\Dornwerk\\OtherProgram"));
    // With saving on exit still on, the program would write its settings back into the key that
    // was just deleted.
    EXPECT_FALSE(model.run.SaveOnExit);
    // The autostart file goes as well, although only the settings box was ticked.
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(StoreDialogs, UninstallWithoutStoredSettingsCannotDelete) {
    // Nothing has written the program's key into the fixture's store, so the box itself is
    // disabled. Delete depends on a ticked box and therefore stays disabled too.
    UninstallDialog dialog(ctx, {}, nullptr);
    EXPECT_FALSE(dialog.SettingsBox()->isEnabled());
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
}

TEST_F(StoreDialogs, WiringFillsTheMenuCommandsAndTheAlarmGate) {
    // The runner comes from the wiring here instead of being made by the test, and the hook
    // checked below is the one the wiring installed.
    SettingsFileRunner& runner = WireStore(ctx, sources);
    EXPECT_TRUE(ctx.commands.count(991));
    EXPECT_TRUE(ctx.commands.count(1000));
    // Fatal on failure, because calling an empty std::function in the next line would throw.
    ASSERT_TRUE(ctx.hooks.settingsFileLoading);
    EXPECT_FALSE(ctx.hooks.settingsFileLoading());
    EXPECT_FALSE(StartSettingsFileLoad(runner, profile.File("x.ini"), SettingsCategories()));  // nothing chosen
}

// Loads asked for while a load's message is shown wait their turn: no
// message is shown inside another, and each load runs once, in order.
TEST_F(StoreDialogs, LoadsAskedForDuringAMessageWaitTheirTurn) {
    SettingsFileRunner runner(ctx, sources);
    runner.finishPauseMs = 0;
    const QString path = profile.File("queued.ini");
    RunJob(runner, {SettingsJobKind::Save, path, SettingsCategories::All()});
    // depth goes up on entering a message and down on leaving it, so a message shown inside
    // another would raise deepest to 2.
    int shown = 0, depth = 0, deepest = 0;
    runner.showMessage = [&](const QString&, bool failed) {
        EXPECT_FALSE(failed);
        ++shown;
        deepest = std::max(deepest, ++depth);
        if (shown == 1) {
            // Requests arrive while the first message is up; its event loop runs.
            EXPECT_TRUE(runner.QueueLoad({SettingsJobKind::Load, path, Only({ColoursTextSound})}));
            EXPECT_TRUE(runner.QueueLoad({SettingsJobKind::Load, path, Only({WorldClock})}));
            // Refused although Running() reports Idle a few lines below, so the state alone does
            // not tell whether a job may start. The Calendar load is dropped, not queued, and adds
            // nothing to the count of messages.
            EXPECT_FALSE(runner.Start({SettingsJobKind::Load, path, Only({Calendar})}));
            // The condition never holds, so this runs events for 300 ms. A queued load that
            // wrongly started during the message would show in the two checks that follow.
            SpinUntil([] { return false; }, 300);
            EXPECT_EQ(runner.Running(), SettingsFileRunner::State::Idle);
            EXPECT_EQ(runner.QueuedLoads(), 2);
        }
        --depth;
    };
    // Nothing is running yet, so this load starts at once. Its message is the first, and the two
    // loads queued from within it bring the total to three.
    ASSERT_TRUE(runner.QueueLoad({SettingsJobKind::Load, path, Only({SizePosition})}));
    EXPECT_TRUE(SpinUntil([&] { return shown == 3; }));
    // Extra time in which a surplus fourth message would appear.
    SpinUntil([] { return false; }, 200);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(runner.QueuedLoads(), 0);
    // One starts at once, the queue holds the next ones, and no more.
    for (int i = 0; i <= SettingsFileRunner::kMaxQueuedLoads; ++i)
        EXPECT_TRUE(runner.QueueLoad({SettingsJobKind::Load, path, Only({SizePosition})}));
    // The loop above made kMaxQueuedLoads + 1 requests: one is running and the rest fill the
    // queue, so the next one is refused.
    EXPECT_FALSE(runner.QueueLoad({SettingsJobKind::Load, path, Only({SizePosition})}));
    // Three messages from before, one for the load that started at once and kMaxQueuedLoads for
    // the waiting ones. The limit is longer because the loads run one after another.
    EXPECT_TRUE(SpinUntil([&] { return shown == 4 + SettingsFileRunner::kMaxQueuedLoads; }, 20000));
}

// A store that keeps none of a batch (a full disk): the clock's load tells
// that the settings could not be kept instead of reporting them loaded.
TEST_F(StoreDialogs, ALoadTheStoreCannotKeepIsReportedAsFailed) {
    // Behaves like the ordinary memory store except that committing a batch reports failure.
    class FullDisk : public MemoryRegistry {
    public:
        bool CommitBatch() override { return false; }
    };
    SettingsFileRunner runner(ctx, sources);
    const QString path = profile.File("full.ini");
    // Saved while the fixture's own store is still in use, so the file is complete and the later
    // failure can come only from the store.
    RunJob(runner, {SettingsJobKind::Save, path, SettingsCategories::All()});
    FullDisk full;
    // The runner was built before this swap, so the test also relies on it taking the store from
    // ctx when the job runs.
    ctx.store = &full;
    bool failed = false;
    const QString message = RunJob(runner, {SettingsJobKind::Load, path, Only({Alarms, WorldClock})}, &failed);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(message.contains(path));
    // The text must speak of failed writing and must not also claim a finished load.
    EXPECT_TRUE(message.contains(QStringLiteral("書き込めませんでした"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("を読み込みました。")));
}
