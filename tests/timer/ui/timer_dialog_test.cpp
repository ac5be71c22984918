/*
 * Drives the timer dialog through its named child widgets and checks what the buttons leave in the
 * model, the store and the list of questions asked. The fixture ties a model, a movable clock, an
 * in-memory store and a timer state together in env, which has to be filled before a dialog is
 * built. Questions about a running countdown go through the confirmTimer hook, so a test supplies
 * the answer in code and no question box opens.
 */
#include "timer/ui/timer_dialog.h"

#include "app/ui/app_context.h"
#include "platform/memory_registry.h"
#include "platform/system_clock.h"
#include "alarm/alarm_store.h"
#include "timer/timer_state.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// A computer clock that the test moves, nine hours east of UTC.
class MovingClock : public SystemClock {
public:
    std::int64_t local = 1'000'000;
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(local); }
    // 32400 seconds are the same nine hours as the bias of -540 minutes, so the two have to change
    // together.
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(local - 32400); }
    int CurrentBiasMinutes() const override { return -540; }
};

struct TimerDialogFixture : ::testing::Test {
    Model model;
    MovingClock clock;
    AppContext app{model, clock};
    MemoryRegistry store;
    TimerState state;
    std::vector<std::pair<qint64, int>> asked;
    bool answer = false;
    TimerDialogEnv env;

    void SetUp() override {
        // The same instant at which MovingClock starts.
        model.clock.ClockSeconds = 1000000;
        app.store = &store;
        // Reads answer when the question is asked, so a test can switch from No to Yes between two
        // clicks.
        app.confirmTimer = [this](QWidget*, qint64 seconds, int flag) {
            asked.push_back({seconds, flag});
            return answer;
        };
        env.app = &app;
        env.state = &state;
    }
};

}  // namespace

TEST_F(TimerDialogFixture, StartsNinetySecondsThenAsksBeforeReplacingIt) {
    {
        TimerDialog dialog(env);
        dialog.findChild<QSpinBox*>("amount")->setValue(90);
        // Index 0 is seconds, which shows up below as flag 0x10 and as TimerUnit 0.
        dialog.findChild<QComboBox*>("unit")->setCurrentIndex(0);
        auto* start = dialog.findChild<QPushButton*>("start");
        EXPECT_EQ(start->text(), "90秒 タイマー開始(&S)");
        start->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(asked.empty());  // nothing ran: no question
    EXPECT_EQ(model.settings.TimerFlag & 0xF0, 0x10);
    EXPECT_EQ(model.settings.iTimer, 90u);
    EXPECT_EQ(model.alarms.timer.TimerTime, 90);  // the start saves the dialog's values
    EXPECT_EQ(model.alarms.timer.TimerUnit, 0);
    EXPECT_TRUE(store.KeyExists(kTimerKey));

    // 3 minutes while it runs: the question; No keeps the running countdown.
    TimerDialog again(env);
    again.findChild<QPushButton*>("preset3")->click();
    // Fatal on failure, because the next line reads the first element.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::pair<qint64, int>{180, 0x20}));
    EXPECT_EQ(model.settings.iTimer, 90u);
    EXPECT_EQ(model.settings.spTimer, 90);
    EXPECT_EQ(model.settings.TimerFlag & 0xF0, 0x10);
    // After No the dialog is not accepted, and the same object takes the Stop click below.
    EXPECT_NE(again.result(), QDialog::Accepted);

    // Stop asks too; Yes stops.
    answer = true;
    again.findChild<QPushButton*>("stop")->click();
    // A stop is asked as zero seconds with no unit flag.
    EXPECT_EQ(asked.back(), (std::pair<qint64, int>{0, 0}));
    EXPECT_EQ(model.settings.iTimer, timerstate::StopRequested);
}

TEST_F(TimerDialogFixture, CancelKeepsTheStoredValues) {
    const TimerValues before = model.alarms.timer;
    {
        TimerDialog dialog(env);
        // The 42 lives only in the widget; cancelling must bring it neither into the model nor
        // into the store.
        dialog.findChild<QSpinBox*>("amount")->setValue(42);
        dialog.findChild<QPushButton*>("cancel")->click();
    }
    EXPECT_EQ(model.alarms.timer, before);
    EXPECT_FALSE(store.KeyExists(kTimerKey));
    EXPECT_FALSE(model.run.modalDialogOpen);
}

TEST_F(TimerDialogFixture, AQuestionLeftOpenDoesNotShortenTheNewCountdown) {
    // Set directly in the model, which is enough for the dialog to treat a countdown as running
    // and ask.
    model.settings.iTimer = 3600;  // a countdown runs
    model.settings.spTimer = 3600;
    app.confirmTimer = [this](QWidget*, qint64, int) {
        clock.local += 60;  // the user took a minute to answer
        return true;
    };
    TimerDialog dialog(env);
    dialog.findChild<QPushButton*>("preset1")->click();
    EXPECT_EQ(model.settings.spTimer, 60);
    // 1,000,000 at the start, 60 seconds spent on the question and 60 of countdown give 1,000,120.
    // An end counted from the click would be 1,000,060.
    EXPECT_EQ(model.settings.TimerEndSeconds(), 1'000'000 + 60 + 60);
}

TEST_F(TimerDialogFixture, DetailsButtonKeepsItsLabel) {
    TimerDialog dialog(env);
    auto* details = dialog.findChild<QPushButton*>("details");
    ASSERT_NE(details, nullptr);
    // Checked after every click, so a label that changes and later changes back is caught too.
    for (int i = 0; i < 3; ++i) {
        details->click();
        EXPECT_EQ(details->text(), QStringLiteral("詳細...")) << i;
    }
}
