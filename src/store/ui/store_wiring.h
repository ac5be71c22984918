// Joins the settings files and the uninstall to the running clock: the main
// menu's commands 991 (settings files) and 1000 (uninstall), and the gate
// that holds the alarm check back while a settings file is loaded.
#pragma once

#include "store/ui/settings_file_runner.h"

struct AppContext;

// Call once at start-up, after the alarm and world-clock data exist (pass
// what there is; missing parts are read from and written to the store). The
// runner lives as long as the context.
SettingsFileRunner& WireStore(AppContext& ctx, const SettingsFileSources& sources = {});

// Starts loading a settings file as the dialog does (for a request handed
// over by a later start, "--import-settings FILE"), or queues it behind the
// job that runs; false when nothing is chosen or the queue is full.
bool StartSettingsFileLoad(SettingsFileRunner& runner, const QString& path, const SettingsCategories& categories);
