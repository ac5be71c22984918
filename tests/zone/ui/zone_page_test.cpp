// The settings page 世界時計 against the settings dialog's contract: the
// places edited in a working copy that "OK" commits (alarms follow their
// place) and キャンセル drops, the manual offset editor, the display options.
#include "alarm/alarm_store.h"
#include "app/clock_time_base.h"
#include "platform/memory_registry.h"
#include "platform/system_clock.h"
#include "settings/ui/settings_page.h"
#include "zone/ui/zone_page.h"
#include "zone/ui/zone_place_editor.h"
#include "zone/zone_store.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Local time equals UTC and the bias is 0, so a place's expected time is simply 12:00 plus its
// offset.
class StillClock : public SystemClock {
public:
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(kNow); }
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(kNow); }
    int CurrentBiasMinutes() const override { return 0; }
    static constexpr std::int64_t kNow = 1'782'907'200;  // 2026-07-01 12:00 UTC
};

// ZoneManual 0 means that the place uses its own offset, and 1 that it follows a system zone. The
// offset is in minutes east of UTC, so 540 is +9:00.
ZoneEntry Manual(const char* name, int offset) {
    ZoneEntry e;
    e.Name = QString::fromUtf8(name);
    e.ZoneManual = 0;
    e.manualOffset = offset;
    return e;
}

// Four places and three alarms under a settings session, with the registry kept in memory. An
// alarm names its place by position counted from 1, and 0 stands for the computer's clock, so any
// change to the order of the places has to renumber the alarms too.
struct PageFixture : ::testing::Test {
    StillClock clock;
    Model model;
    AppContext app{model, clock};
    MemoryRegistry store;
    QWidget frame;
    std::unique_ptr<SettingsSession> session;

    void SetUp() override {
        model.zones.SetEntries({Manual("A", 540), Manual("B", 0), Manual("C", -300), Manual("D", 60)});
        model.alarms.table.Allocate(3);
        model.alarms.table.entries[0].Zone = 3;   // on place C
        model.alarms.table.entries[1].Zone = 1;   // on place A
        model.alarms.table.entries[2].Zone = 0;   // the computer's clock
        ComputeClockTime(model.clock, model.settings, StillClock::kNow);
        app.store = &store;
        session = std::make_unique<SettingsSession>(app, &frame);
        session->snapshot = model.settings;
    }
    // Each call builds a new page on the same session, as when the user leaves the page and comes
    // back. Edits that must outlive a page therefore cannot be kept in its widgets.
    std::unique_ptr<ZonePage> Page() { return std::make_unique<ZonePage>(*session, &frame); }
    // Stands for the OK button. The callbacks belong to the session and may run when no page
    // exists, as Reject's do in the cancel test.
    void Accept() { for (auto& f : session->onAccept) f(); }
    void Reject() { for (auto& f : session->onReject) f(); }
    static void Choose(ZonePlaceEditor* e, int row) { e->tree->setCurrentItem(e->tree->topLevelItem(row)); }
    QString Names() const {
        QString s;
        for (const ZoneEntry& e : model.zones.entries) s += e.Name;
        return s;
    }
};

TEST_F(PageFixture, OkCommitsThePlacesAndAlarmsFollowTheirPlace) {
    auto page = Page();
    ZonePlaceEditor* ed = page->editor;
    Choose(ed, 2);
    ed->upButton->click();                     // A C B D
    EXPECT_EQ(Names(), QStringLiteral("ABCD"));   // nothing changes before OK
    Choose(ed, 0);
    ed->deleteButton->click();                 // C B D
    EXPECT_EQ(ed->tree->topLevelItemCount(), 3);
    EXPECT_EQ(ed->tree->topLevelItem(0)->text(0), QStringLiteral("C"));
    page.reset();                              // another page is shown: the copy stays
    page = Page();
    // The editor is taken from the new page, since ed pointed into the one just destroyed.
    EXPECT_EQ(page->editor->tree->topLevelItemCount(), 3);
    Accept();

    EXPECT_EQ(Names(), QStringLiteral("CBD"));
    // C was place 3 and is now first, so its alarm goes from 3 to 1. The alarm on the deleted A
    // falls back to 0, and the one already at 0 is left alone.
    EXPECT_EQ(model.alarms.table.entries[0].Zone, 1);   // still place C
    EXPECT_EQ(model.alarms.table.entries[1].Zone, 0);   // its place is gone
    EXPECT_EQ(model.alarms.table.entries[2].Zone, 0);
    // The offset in use belongs to C as well, so it has moved along with the place and not stayed
    // with the position.
    EXPECT_EQ(model.zones.entries[0].currentOffset, -300);

    // The store holds the new list and the renumbered alarms.
    ZoneList read;
    ReadZoneStore(store, model.systemZones, read);
    ASSERT_EQ(read.ZoneNumber, 3);
    EXPECT_EQ(read.entries[0].Name, QStringLiteral("C"));
    AlarmTable alarms;
    ReadAlarmKey(store, alarms, ScheduleContext{});
    ASSERT_EQ(alarms.Count(), 3);
    EXPECT_EQ(alarms.entries[0].Zone, 1);
}

TEST_F(PageFixture, CancelDropsTheRenameAndTheTreeShowsItAtOnce) {
    auto page = Page();
    ZonePlaceEditor* ed = page->editor;
    Choose(ed, 1);
    ed->nameEdit->setText(QStringLiteral("ベルリン"));
    // QLineEdit sends textEdited only for typing, not for setText, so the signal is sent by hand
    // to make the editor take the new name.
    emit ed->nameEdit->textEdited(ed->nameEdit->text());
    Choose(ed, 0);
    // The new name must be in the tree after the selection has moved on, and the edit field must
    // show the newly chosen place instead.
    EXPECT_EQ(ed->tree->topLevelItem(1)->text(0), QStringLiteral("ベルリン"));
    EXPECT_EQ(ed->nameEdit->text(), QStringLiteral("A"));
    page.reset();
    Reject();
    EXPECT_EQ(Names(), QStringLiteral("ABCD"));
    // Cancel writes nothing at all: the key is absent, not merely filled with the old places.
    EXPECT_FALSE(store.KeyExists(kZoneStoreKey));
    EXPECT_EQ(model.alarms.table.entries[0].Zone, 3);

    // The dialog opened again starts from the live places.
    session = std::make_unique<SettingsSession>(app, &frame);
    page = Page();
    EXPECT_EQ(page->editor->tree->topLevelItem(1)->text(0), QStringLiteral("B"));
}

TEST_F(PageFixture, ManualOffsetEditor) {
    auto page = Page();
    ZonePlaceEditor* ed = page->editor;
    Choose(ed, 0);                                   // +9:00
    EXPECT_TRUE(ed->manualBox->isChecked());
    EXPECT_EQ(ed->offsetLabel->text(), QStringLiteral("UTC +9:00"));
    // One minute down from 540 is 539, so the minutes wrap from 0 to 59 and the hour drops from 9
    // to 8.
    ed->minutesSpin->stepDown();
    EXPECT_EQ(ed->offsetLabel->text(), QStringLiteral("UTC +8:59"));
    EXPECT_EQ(ed->minutesSpin->value(), 59);
    // 12:00 UTC plus 8:59; only the last five characters are compared, which leaves out whatever
    // the label puts before the time.
    EXPECT_EQ(ed->timeLabel->text().right(5), QStringLiteral("20:59"));

    Choose(ed, 1);                                   // 0:00, down and up again
    // Crossing zero is the delicate step: -1 minute has 0 whole hours, yet the text must still
    // carry the minus sign. At exactly zero a blank takes the sign's place.
    ed->minutesSpin->stepDown();
    EXPECT_EQ(ed->offsetLabel->text(), QStringLiteral("UTC -0:01"));
    ed->minutesSpin->stepUp();
    EXPECT_EQ(ed->offsetLabel->text(), QStringLiteral("UTC  0:00"));
    EXPECT_EQ(ed->minutesSpin->value(), 0);

    Choose(ed, 3);                                   // +1:00 up to the end of the range
    // From 60 minutes, 23 steps reach 1440, and the other seven must leave it there. One further
    // step below checks that the end of the range holds.
    for (int i = 0; i < 30; ++i) ed->hoursSpin->stepUp();
    EXPECT_EQ(ed->offsetLabel->text(), QStringLiteral("UTC +24:00"));
    ed->hoursSpin->stepUp();
    EXPECT_EQ(ed->offsetLabel->text(), QStringLiteral("UTC +24:00"));

    // A place on a system zone: the offset controls are off, the zone list on.
    ed->manualBox->click();
    EXPECT_FALSE(ed->hoursSpin->isEnabled());
    Accept();
    // The earlier step on place A was kept while other places were chosen, and is committed with
    // them.
    EXPECT_EQ(model.zones.entries[0].manualOffset, 539);
    // Switching to a system zone changes only ZoneManual; the manual offset stays stored beside
    // it.
    EXPECT_EQ(model.zones.entries[3].manualOffset, 1440);
    EXPECT_EQ(model.zones.entries[3].ZoneManual, 1);
}

TEST_F(PageFixture, LongZoneNamesShowWholeInTheirTooltips) {
    const QString names[] = {QStringLiteral("(UTC+08:45) オーストラリア中西部標準時 (ユークラ)"),
                             QStringLiteral("(UTC+09:00) 日本標準時 (東京)")};
    for (int i = 0; i < 2; ++i) {
        SystemZone z;
        z.KeyName = QStringLiteral("Zone %1").arg(i);
        z.DisplayName = names[i];
        model.systemZones.entries.push_back(z);
        model.systemZones.SortedOrder[std::size_t(i)] = i;
    }
    // count is kept apart from the entries and has to be set with them. The table is complete
    // before the page is built, and the rows are expected in SortedOrder.
    model.systemZones.count = 2;
    auto page = Page();
    QListWidget* list = page->editor->zoneList;
    ASSERT_EQ(list->count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(list->item(i)->text(), names[i]);
        EXPECT_EQ(list->item(i)->toolTip(), names[i]);
    }
    // The names are cut at the list's edge, not behind a sideways scroll bar.
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(list->textElideMode(), Qt::ElideRight);
}

TEST_F(PageFixture, DisplayOptionsChangeTheLiveSettings) {
    auto page = Page();
    // tickedWhenSet is false where the box says the opposite of its bit: frameBox is ticked while
    // 0x8 is clear.
    struct Case { QCheckBox* box; std::int32_t* word; std::int32_t bit; bool tickedWhenSet; };
    const Case cases[] = {
        {page->frameBox, &model.settings.ZoneDisp, 0x8, false},
        {page->topBox, &model.settings.ZoneDisp, 0x2, true},
        {page->mouseHideBox, &model.settings.ZoneDisp, 0x1000, true},
        {page->shortBox, &model.settings.ZoneDisp, 0x800, true},
        {page->weekdayBox, &model.settings.ZoneDisp, 0x4000, true},
        {page->animateBox, &model.settings.ZoneDisp, 0x2000, true},
        {page->seeThroughBox, &model.settings.LayerWindow, 0x100000, true},
    };
    for (const Case& c : cases) {
        const bool before = (*c.word & c.bit) != 0;
        // Holds for both senses. With 0x8 clear, before is false and equals frameBox's false, so
        // the box must be ticked; with 0x2 clear, before differs from topBox's true, so it must
        // not be.
        EXPECT_EQ(c.box->isChecked(), before == c.tickedWhenSet) << c.bit;
        c.box->click();
        // Read from the model straight after the click: unlike the places, these options do not
        // wait for OK.
        EXPECT_NE((*c.word & c.bit) != 0, before) << c.bit;
    }
    page->hideLevel->setValue(77);
    EXPECT_EQ(model.settings.LayerLevels[LayerWindowLevelMouseZoneHide], 77);
}

}  // namespace
