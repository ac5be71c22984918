// Start-up wiring of the settings files and the uninstall.
#include "store/ui/store_wiring.h"

#include "app/ui/app_context.h"
#include "app/ui/command_target.h"
#include "store/ui/settings_file_dialog.h"
#include "store/ui/uninstall_dialog.h"

// Creates the runner and hangs it on the context's hook, menu commands and load function. The
// handlers hold a plain pointer to it, so the context's keepAlive list must own it for as long as
// they can be called.
SettingsFileRunner& WireStore(AppContext& ctx, const SettingsFileSources& sources) {
    auto runner = std::make_shared<SettingsFileRunner>(ctx, sources);
    ctx.keepAlive.push_back(runner);
    SettingsFileRunner* r = runner.get();
    ctx.hooks.settingsFileLoading = [r] { return r->Loading(); };
    ctx.commands[cmd::SettingsFiles] = [&ctx, r](qint64) { ShowSettingsFileDialog(ctx, *r, ctx.mainWindow); };
    ctx.loadSettingsFile = [r](const QString& path, int categoryBits) {
        StartSettingsFileLoad(*r, path, CategoriesFromBits(categoryBits));
    };
    // Copies the pointer because `sources` may be a temporary that is gone when the command runs.
    // The count is read on request, 100 without a live list.
    const AlarmStoreData* alarms = sources.alarms;
    ctx.commands[cmd::Uninstall] = [&ctx, alarms](qint64) {
        ShowUninstallDialog(ctx, [alarms] { return alarms ? alarms->table.Count() : 100; }, ctx.mainWindow);
    };
    return *r;
}

bool StartSettingsFileLoad(SettingsFileRunner& runner, const QString& path, const SettingsCategories& categories) {
    return runner.QueueLoad({SettingsJobKind::Load, path, categories});
}
