// The settings page "日めくり" with a Model, an AppContext and a session:
// what it shows on opening, the bits each control flips, and the changes an
// open day calendar shows at once (and those that wait for it to open).
#include "app/ui/command_target.h"
#include "calendar/day_calendar_background.h"
#include "calendar/day_calendar_texts.h"
#include "calendar/ui/day_calendar_page.h"
#include "calendar/ui/day_calendar_test_support.h"
#include "calendar/ui/day_calendar_window.h"
#include "settings/ui/settings_page.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QSlider>

namespace {

// Keeps the command ids in the order they arrive and drops the second argument, so a test can
// compare the whole sequence.
class RecordingMain : public QWidget, public CommandTarget {
public:
    std::vector<int> got;
    void Command(int id, qint64) override { got.push_back(id); }
};

class DayCalendarPageTest : public DayCalendarFixture {
protected:
    // The session takes the frame's address, so `frame` is declared before `session`: it is built
    // first and destroyed last. LayerWindow starts at 0, which leaves every layer option off
    // unless a test sets it.
    DayCalendarPageTest() : session(ctx, &frame) {
        model.settings.LayerWindow = 0;
        ctx.mainWindow = &main;
    }
    // The caller owns the page. Each test holds it in a local, so it is destroyed before the
    // fixture's frame and session that it was built with.
    std::unique_ptr<SettingsPage> Page() {
        const SettingsPageFactory make = SettingsPageFactoryFor(10);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(make);
        return std::unique_ptr<SettingsPage>(make(session, &frame));
    }
    // A cast to a reference throws std::bad_cast if the factory made another kind of page, so a
    // wrong page number fails the test at once.
    static DayCalendarPage& As(SettingsPage& p) { return dynamic_cast<DayCalendarPage&>(p); }
    RecordingMain main;
    QWidget frame;
    SettingsSession session;
};

}  // namespace

TEST_F(DayCalendarPageTest, ShowsTheSettingsOnOpening) {
    AppSettings& s = model.settings;
    s.DayInfo.DayInfoSetting = 0x1 | 0x4 | 0x100;
    s.LayerWindow = kLayerDayTranslucent;
    s.LayerLevels[LayerWindowLevelMouseDayHide] = 77;
    s.DayInfo.DayInfoBackBitmap = 7;
    auto p = Page();
    DayCalendarPage& page = As(*p);
    // Box 1313 is inverted: bit 0x4 means no sizing frame, so with 0x4 set above it must be
    // unchecked. Box 1129 follows its bit 0x100 directly.
    const std::pair<int, bool> want[] = {{1312, true},  {1313, false}, {1314, false}, {1315, true},  {1316, false},
                                         {1317, false}, {1128, false}, {1129, true},  {1130, false}, {1334, false}};
    for (const auto& [id, checked] : want) {
        ASSERT_TRUE(page.Check(id)) << id;
        EXPECT_EQ(page.Check(id)->isChecked(), checked) << id;
    }
    EXPECT_EQ(page.Check(1313)->text(), "サイズ変更枠");
    EXPECT_EQ(page.HideLevel()->value(), 77);
    EXPECT_EQ(page.HideLevel()->maximum(), 255);
    EXPECT_EQ(page.Patterns()->count(), 10);
    EXPECT_EQ(page.Patterns()->currentRow(), 7);
    EXPECT_TRUE(page.Patterns()->isEnabled());
    EXPECT_TRUE(page.Check(1317)->isEnabled());  // shown and translucent
}

TEST_F(DayCalendarPageTest, ControlsFlipTheirBits) {
    AppSettings& s = model.settings;
    s.DayInfo.DayInfoSetting = 0x1;  // shown, so that 後ろのウインドを操作 can be used once layered
    auto p = Page();
    DayCalendarPage& page = As(*p);
    EXPECT_FALSE(page.Check(1317)->isEnabled());
    const struct {
        int id;
        bool layer;
        std::int32_t bit;
    } flips[] = {{1313, false, 0x4},    {1314, false, 0x2},   {1315, true, 0x100},  {1316, true, 1 << 18},
                 {1317, true, 1 << 19}, {1128, false, 0x10},  {1129, false, 0x100}, {1130, false, 0x4000},
                 {1334, false, 0x1000}};
    // The order of the rows matters. click() does nothing on a disabled box, and 1317 is enabled
    // only once 1315 or 1316 has turned on a layer bit.
    for (const auto& f : flips) {
        const std::int32_t before = f.layer ? s.LayerWindow : s.DayInfo.DayInfoSetting;
        page.Check(f.id)->click();
        const std::int32_t after = f.layer ? s.LayerWindow : s.DayInfo.DayInfoSetting;
        // XOR leaves just the bits that changed, so this holds for setting and clearing alike and
        // fails if a neighbour moves too. For 1313, 0x1 becomes 0x5 and the difference is 0x4.
        EXPECT_EQ(before ^ after, f.bit) << f.id;
    }
    page.HideLevel()->setValue(130);
    EXPECT_EQ(s.LayerLevels[LayerWindowLevelMouseDayHide], 130);

    // Showing the day calendar goes through the main window, which opens it.
    page.Check(1312)->click();
    QApplication::processEvents();
    // Comparing the whole list also proves that none of the earlier flips sent the main window a
    // command.
    EXPECT_EQ(main.got, std::vector<int>{cmd::DayCalendar});
}

TEST_F(DayCalendarPageTest, ChangesReachAnOpenDayCalendar) {
    AppSettings& s = model.settings;
    s.DayInfo.DayInfoBackBitmap = 3;
    DayCalendarWindow window(ctx);
    // The window lives on the stack, so Qt must not delete it on close.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // Built after the window, whose opening sets the shown bit 0x1; box 1317 depends on that bit
    // as well as on a layer bit.
    auto p = Page();
    DayCalendarPage& page = As(*p);
    EXPECT_EQ(window.Content().background.style(), Qt::TexturePattern);

    page.Patterns()->setCurrentRow(0);
    EXPECT_EQ(s.DayInfo.DayInfoBackBitmap, 0);
    EXPECT_EQ(window.Content().background.style(), Qt::SolidPattern);
    page.Patterns()->setCurrentRow(5);
    EXPECT_EQ(window.Content().background.style(), Qt::TexturePattern);

    // See-through: the list greys and the window turns to its solid colour.
    page.Check(1316)->click();
    EXPECT_FALSE(page.Patterns()->isEnabled());
    EXPECT_TRUE(window.Content().clearBackground);
    EXPECT_EQ(window.Content().background.style(), Qt::SolidPattern);
    EXPECT_TRUE(page.Check(1317)->isEnabled());
    page.Check(1316)->click();
    EXPECT_TRUE(page.Patterns()->isEnabled());
    EXPECT_FALSE(window.Content().clearBackground);
    EXPECT_FALSE(page.Check(1317)->isEnabled());

    // The old-calendar line and fiscal years show at once.
    page.Check(1129)->click();
    EXPECT_TRUE(window.Content().texts.info.contains("旧暦"));
    page.Check(1130)->click();
    // The clock stands at 10 February 2026, and the Japanese fiscal year begins in April, so the
    // year shown is still 2025.
    EXPECT_TRUE(window.Content().texts.header.startsWith("2025年度"));
}

TEST_F(DayCalendarPageTest, WithTheWindowClosedOnlyTheBitsChange) {
    auto p = Page();
    As(*p).Check(1129)->click();
    EXPECT_TRUE(model.settings.DayInfo.DayInfoSetting & kDayInfoShowLunar);
    // The window shows the line when it next opens.
    DayCalendarWindow window(ctx);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // No command is sent to this window, so the line must come from the settings it reads while
    // being built.
    EXPECT_TRUE(window.Content().texts.info.contains("旧暦"));
}
