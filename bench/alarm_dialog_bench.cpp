// The alarm dialog with 10 000 alarms: opening it (working copy, tree built
// and every line refreshed, page made, shown), one refresh after an edit, and
// "OK" writing the table to a real profile store.
#include "alarm/alarm_store.h"
#include "support/fixed_clock.h"
#include "alarm/ui/alarm_dialog.h"
#include "app/ui/app_context.h"
#include "platform/registry.h"
#include "platform/system_clock.h"
#include "widget_bench_main.h"

#include <QCheckBox>
#include <QTemporaryDir>

namespace {

// Times the alarm dialog over a Scene, which fills a model with alarms and hands it on through an
// AppContext. The context is built from model and clock, so both are declared before it. The OK
// benchmark attaches a database in a temporary directory, and the last benchmark writes the same
// kind of table straight to such a store, so that the two times can be compared.
struct Scene {
    Model model;
    FixedClock clock;
    AppContext app{model, clock};
    explicit Scene(int count) {
        model.clock.ClockSeconds = civil::ToSeconds(2025, 5, 5, 6, 30, 15);
        AlarmTable& t = model.alarms.table;
        t.Allocate(count);
        for (int k = 0; k < count; ++k) {
            AlarmEntry& e = t.entries[static_cast<std::size_t>(k)];
            e.ON = AlarmOnEnabled;
            e.Type = k % 5 == 3 ? AlarmTypeDaily : k % 5;  // relative alarms aside: each has its own ring
            e.Group = static_cast<std::int16_t>(k % 10);
            // Hour and minute together repeat every 120 alarms, so a large table holds many alarms
            // with the same time of day: k = 0 and k = 120 both give 0:00.
            e.Hour = static_cast<std::int16_t>(k % 24);
            e.Minute = static_cast<std::int16_t>(k % 60);
            e.Week = static_cast<std::int16_t>(k % 127 + 1);
            e.MES = QStringLiteral("アラーム %1 の少し長めのメッセージです\r\n二行目").arg(k);
            e.File = QStringLiteral("/home/user/Music/alarm%1.wav").arg(k);
        }
    }
};

void BM_OpenAlarmDialog(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AlarmDialog dialog(scene.app, {});
        dialog.show();
        // Delivers the pending show and paint events, so that the first drawing falls inside the
        // measured time.
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.NextAlarm());
    }
}
BENCHMARK(BM_OpenAlarmDialog)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RefreshAfterEdit(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    AlarmDialog dialog(scene.app, {});
    dialog.show();
    QApplication::processEvents();
    auto* on = dialog.findChild<QCheckBox*>(QStringLiteral("on"));
    for (auto _ : state) {
        // Each click flips the box, so the passes alternate between switching on and off.
        on->click();  // the edit and its refresh (command 155)
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RefreshAfterEdit)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_AcceptWrites(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    // Declared after dir, so the store is destroyed before the directory is removed.
    auto store = OpenSqliteRegistry(dir.filePath(QStringLiteral("store.db")));
    scene.app.store = store.get();
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = std::make_unique<AlarmDialog>(scene.app, AlarmTestPlayer{});
        state.ResumeTiming();
        dialog->Accept();
        state.PauseTiming();
        // Destroyed while the timer is paused; left to the end of the scope, it would be counted.
        dialog.reset();
        state.ResumeTiming();
    }
}
// Without a fixed count the library would choose one from the timed part alone and repeat the
// untimed dialog building just as often.
BENCHMARK(BM_AcceptWrites)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The store's own share of "OK": the same write without the dialog.
void BM_StoreWriteAlone(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    auto store = OpenSqliteRegistry(dir.filePath(QStringLiteral("store.db")));
    for (auto _ : state) benchmark::DoNotOptimize(SaveAlarmStore(*store, scene.model.alarms, true));
}
BENCHMARK(BM_StoreWriteAlone)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
