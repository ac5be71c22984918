// A settings dialog on the offscreen platform with an in-memory store and a
// clock that the test moves.
#pragma once

#include "app/ui/app_context.h"
#include "platform/memory_registry.h"
#include "platform/system_clock.h"
#include "settings/ui/settings_dialog.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>
#include <memory>

// Time stands still until a test changes the seconds, which makes every displayed time and offset
// repeatable.
class SteppedClock : public SystemClock {
public:
    std::int64_t seconds = civil::ToSeconds(2026, 1, 2, 3, 4, 5);
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(seconds); }
    // UTC is nine hours behind: 03:04:05 on January 2 becomes 18:04:05 on January 1. The bias
    // below is the same distance in minutes, negative because it is added to local time to give
    // UTC.
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(seconds - 9 * 3600); }
    int CurrentBiasMinutes() const override { return -540; }
};

class SettingsFixture : public ::testing::Test {
protected:
    SettingsFixture() : ctx(model, clock) {
        store = MakeMemoryRegistry();
        // The context gets a plain pointer. The fixture owns the store, which is declared before
        // ctx and so outlives it.
        ctx.store = store.get();
        model.settings.AnimateWindow = 0;  // no page animations in the tests
        autostart = profile.File("autostart");
        qputenv("XDG_CONFIG_HOME", profile.Path().toUtf8());
        // The clock state is computed once here, so a dialog opened first thing already finds a
        // valid time.
        ComputeClockTime(model.clock, model.settings, clock.LocalSeconds());
    }
    ~SettingsFixture() override { qunsetenv("XDG_CONFIG_HOME"); }

    std::unique_ptr<SettingsDialog> Open(int slot) { return std::make_unique<SettingsDialog>(ctx, slot, nullptr); }

    TempProfile profile;
    Model model;
    SteppedClock clock;
    std::unique_ptr<Registry> store;
    AppContext ctx;
    QString autostart;
};
