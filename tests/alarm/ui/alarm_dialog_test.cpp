/*
 * Tests the alarm dialog, and the commit behind it, against an in-memory model, clock and
 * registry. Most tests fill the model's alarm table and then build a dialog, which works on its
 * own copy of the alarms; set-up therefore comes before construction. Widgets found by object
 * name, tool commands and drops change that copy, and the tests read it back through Entry(),
 * Working() and the tree model. Accept carries the copy into the table and the store, while Reject
 * leaves both alone. The last test calls the commit function without a dialog.
 */
#include "alarm/alarm_store.h"
#include "support/fixed_clock.h"
#include "alarm/alarm_tree_item.h"
#include "alarm/ui/alarm_dialog.h"
#include "alarm/ui/alarm_page.h"
#include "alarm/ui/alarm_tree_model.h"
#include "app/ui/app_context.h"
#include "app/ui/signed_tip.h"
#include "calendar/holiday_file.h"
#include "platform/memory_registry.h"
#include "platform/system_clock.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QToolButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>
#include <QAction>
#include <gtest/gtest.h>

namespace {

// A model with three alarms and the clock at Wednesday 2025-06-18 14:05.
struct DialogFixture : ::testing::Test {
    Model model;
    FixedClock clock;
    AppContext app{model, clock};
    MemoryRegistry store;

    void SetUp() override {
        // The last page shown lives outside the dialog and outlasts a test. Without this reset, a
        // test that ended on page 3 would make the next dialog open there, and PageWidget() would
        // give a page without the date controls.
        AlarmDialogLastPage() = 0;
        model.clock.ClockSeconds = civil::ToSeconds(2025, 6, 18, 14, 5, 0);
        AlarmTable& t = model.alarms.table;
        t.Allocate(3);
        for (int i = 0; i < 3; ++i) {
            t.entries[i].ON = AlarmOnEnabled;
            t.entries[i].Type = AlarmTypeDaily;
            t.entries[i].Hour = static_cast<std::int16_t>(15 + i);
            t.entries[i].MES = QStringLiteral("alarm %1").arg(i);
        }
        // Groups are stored from 0, so 3 is the fourth node of the tree. Alarms 0 and 1 share the
        // first group; alarm 2 is alone in its own.
        t.entries[2].Group = 3;
        app.store = &store;
    }
    template <class T>
    T* Find(QWidget* in, const char* name) {
        // EXPECT is used because the fatal ASSERT macros need a function that returns void. A name
        // that is not found is reported here, and the null pointer goes back to the caller.
        T* w = in->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Acts as a user's choice. Qt does not send activated() for setCurrentIndex, so the signal is
    // sent by hand, and only after the index is in place, so that a slot reading the box sees the
    // new item.
    void Choose(QComboBox* c, int item) {
        c->setCurrentIndex(item);
        emit c->activated(item);
    }
};

}  // namespace

// Year is stored as the calendar year less 1990, with 0 for every year: 35 is 2025 and 135 is
// 2125. Item 0 of the year box is 「毎年」. A change of century keeps the last two digits where the
// new century offers such a year and otherwise falls to the first year it has, which is 1991
// (stored as 1) in the 20th.
TEST_F(DialogFixture, DatePageYearsCenturiesAndSetToNow) {
    model.alarms.table.entries[0].Type = AlarmTypeDate;
    model.alarms.table.entries[0].Year = 35;  // 2025
    AlarmDialog dialog(app, {});
    AlarmEntry& e = dialog.Entry();
    QWidget* page = dialog.PageWidget();
    auto* century = Find<QComboBox>(page, "century");
    auto* year = Find<QComboBox>(page, "year");
    EXPECT_EQ(century->currentText(), "21世紀");
    EXPECT_EQ(year->currentText(), "2025年");
    EXPECT_EQ(year->itemText(1), "2001年");

    Choose(century, 2);  // 22世紀
    EXPECT_EQ(e.Year, 135);
    EXPECT_EQ(year->currentText(), "2125年");
    Choose(century, 0);  // 20世紀: 2125 has no place there, so 1991
    EXPECT_EQ(e.Year, 1);
    EXPECT_EQ(year->currentText(), "1991年");
    Choose(year, 0);  // 毎年
    EXPECT_EQ(e.Year, 0);

    // A weekday alarm set to now on a Wednesday rings on Wednesdays only.
    auto* type = Find<QComboBox>(page, "type");
    Choose(type, AlarmTypeWeekday);
    Find<QPushButton>(page, "setNow")->click();
    // One bit for each weekday, with Sunday as bit 0: Wednesday is day 3, and 1 << 3 is 0x08. The
    // boxes week0 to week6 carry the same numbers.
    EXPECT_EQ(e.Week, 0x08);
    EXPECT_EQ(e.Hour, 14);
    EXPECT_EQ(e.Minute, 5);
    EXPECT_TRUE(Find<QCheckBox>(page, "week3")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(page, "week1")->isChecked());
}

// The holiday choice sets the rule, and the tree line and the ring sentence
// name it; 「平日」 gives Monday to Friday on working days in one click. A
// relative alarm follows its target's rule and shows no choice.
TEST_F(DialogFixture, HolidayChoiceAndTheWorkdayPreset) {
    AlarmDialog dialog(app, {});
    dialog.show();
    QWidget* page = dialog.PageWidget();
    auto* holiday = Find<QComboBox>(page, "holiday");
    ASSERT_EQ(holiday->count(), 5);
    EXPECT_EQ(holiday->itemText(3), "平日だけ鳴らす（土日祝を除く）");
    // The index in the box is the stored rule itself: item 1 gives Holiday 1, and the preset's
    // rule 3 shows item 3.
    Choose(holiday, 1);
    EXPECT_EQ(dialog.Entry().Holiday, 1);
    auto* tree = Find<QTreeView>(&dialog, "tree");
    // The tree has two levels, groups on top and alarms below, so an alarm is addressed by its row
    // within its group. Row 0 of group row 0 is alarm 0.
    const QModelIndex first = tree->model()->index(0, 0, tree->model()->index(0, 0));
    EXPECT_TRUE(first.data().toString().contains("（祝日を除く）")) << first.data().toString().toStdString();
    EXPECT_TRUE(Find<QLabel>(&dialog, "sentence")->text().endsWith("（祝日を除く）"));

    Choose(Find<QComboBox>(page, "type"), AlarmTypeWeekday);
    Find<QPushButton>(page, "workdays")->click();
    // 62 is binary 111110: bits 1 to 5, Monday to Friday, are set, while Sunday's bit 0 and
    // Saturday's bit 6 are clear.
    EXPECT_EQ(dialog.Entry().Week, 62);
    EXPECT_EQ(dialog.Entry().Holiday, 3);
    EXPECT_EQ(holiday->currentIndex(), 3);
    EXPECT_TRUE(Find<QCheckBox>(page, "week5")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(page, "week6")->isChecked());

    Choose(Find<QComboBox>(page, "type"), AlarmTypeRelative);
    EXPECT_FALSE(holiday->isVisible());
    EXPECT_FALSE(Find<QWidget>(page, "workdays")->isVisible());
}

// Tab follows the date page's rows as they are seen, for the weekday alarm
// (weekdays and 「平日」 above the time) and the date alarm (its rule, then the
// holiday choice at the bottom).
TEST_F(DialogFixture, DatePageTabGoesDownItsRows) {
    AlarmDialog dialog(app, {});
    dialog.show();
    QWidget* page = dialog.PageWidget();
    // Walks Qt's focus chain from the type box. The chain is a ring, so the walk ends on coming
    // back to its start, which is left out of the list. Hidden widgets, and those that Tab passes
    // over, are still links of the ring and are filtered out here. The dialog must be shown first,
    // or isVisible() would drop them all.
    const auto chain = [&] {
        QStringList names;
        QWidget* start = Find<QComboBox>(page, "type");
        for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain())
            if (w->isVisible() && w->focusPolicy() & Qt::TabFocus && page->isAncestorOf(w)) names << w->objectName();
        return names.join(u' ').toStdString();
    };
    Choose(Find<QComboBox>(page, "type"), AlarmTypeWeekday);
    EXPECT_EQ(chain(), "week0 week1 week2 week3 week4 week5 week6 workdays hour minute setNow holiday");
    Choose(Find<QComboBox>(page, "type"), AlarmTypeDate);
    EXPECT_EQ(chain(), "year month day calendar hour minute setNow weekdayRule holiday");
}

TEST_F(DialogFixture, RandomTypeShowsOnlyItsControls) {
    AlarmDialog dialog(app, {});
    // isVisible() is false for every control of a window that is not shown, so without this line
    // the hidden half of the check would pass whatever the type does.
    dialog.show();
    QWidget* page = dialog.PageWidget();
    Choose(Find<QComboBox>(page, "type"), AlarmTypeRandom);
    EXPECT_EQ(dialog.Entry().Type, AlarmTypeRandom);
    for (const char* shown : {"type", "randomCount", "randomUnit", "redraw"})
        EXPECT_TRUE(Find<QWidget>(page, shown)->isVisible()) << shown;
    for (const char* hidden : {"century", "year", "month", "day", "calendar", "hour", "minute", "setNow", "week0",
                               "weekdayRule", "target", "relAmount", "relUnit", "goTarget"})
        EXPECT_FALSE(Find<QWidget>(page, hidden)->isVisible()) << hidden;
}

TEST_F(DialogFixture, KeepsItsSizeWhilePagesAndTypesChange) {
    AlarmDialog dialog(app, {});
    dialog.show();
    // Qt applies many layout changes through posted events. They are processed before each
    // measurement, since a size read at once could still be the old one and hide a jump. Both
    // loops end where the dialog began, on the daily type and page 0, so the way back is measured
    // too.
    QApplication::processEvents();
    const QSize opened = dialog.size();
    for (int type : {AlarmTypeDate, AlarmTypeWeekday, AlarmTypeRelative, AlarmTypeRandom, AlarmTypeDaily}) {
        Choose(Find<QComboBox>(dialog.PageWidget(), "type"), type);
        QApplication::processEvents();
        EXPECT_EQ(dialog.size(), opened) << "type " << type;
    }
    for (int page : {1, 2, 3, 0}) {
        dialog.ShowPage(page);
        QApplication::processEvents();
        EXPECT_EQ(dialog.size(), opened) << "page " << page;
    }
}

TEST_F(DialogFixture, EditRefreshesItsTreeLineAndOkWritesTheTable) {
    model.alarms.table.pendingMessages[1].text = "waiting";
    AlarmDialog dialog(app, {});
    auto* tree = Find<QTreeView>(&dialog, "tree");
    QAbstractItemModel* m = tree->model();
    // Read again after the click below, so the refresh of the line must leave this index usable. A
    // plain QModelIndex is not carried through a model reset.
    const QModelIndex first = m->index(0, 0, m->index(0, 0));
    EXPECT_EQ(first.data().toString(), AlarmTreeText(model.alarms.table.entries[0], false));
    // Group 4 holds alarm 2; the group nodes are named from 1.
    EXPECT_EQ(m->index(3, 0).data().toString(), "グループ4");
    EXPECT_EQ(m->rowCount(m->index(3, 0)), 1);

    // "&ON" off: the line's picture and the sentence follow at once.
    Find<QCheckBox>(&dialog, "on")->click();
    EXPECT_EQ(dialog.Entry().ON & AlarmOnEnabled, 0);
    EXPECT_EQ(first.data(Qt::DisplayRole).toString(), AlarmTreeText(dialog.Entry(), false));

    // Add after alarm 0, then OK: four alarms in the table and the store,
    // pending messages dropped.
    dialog.ToolCommand(2101);
    EXPECT_EQ(dialog.Current(), 1);
    EXPECT_EQ(dialog.Working().Count(), 4);
    EXPECT_EQ(model.alarms.table.Count(), 3);  // nothing changes before OK
    dialog.Accept();
    EXPECT_EQ(model.alarms.table.Count(), 4);
    EXPECT_EQ(model.alarms.table.pendingMessages.size(), 4u);
    // Slot 1 held "waiting" for the alarm that was number 1. After the insertion number 1 is the
    // added alarm, so text left in the slot would belong to the wrong one.
    EXPECT_TRUE(model.alarms.table.pendingMessages[1].text.isEmpty());
    EXPECT_EQ(model.alarms.table.entries[0].ON & AlarmOnEnabled, 0);
    std::uint32_t stored = 0;
    EXPECT_TRUE(store.ReadDword(kAlarmKey, QStringLiteral("AlarmNumber"), stored));
    EXPECT_EQ(stored, 4u);
}

TEST_F(DialogFixture, RelativeTargetsFollowTheTree) {
    AlarmDialog dialog(app, {});
    auto* targets = Find<QComboBox>(&dialog, "target");
    auto expectLines = [&](const char* after) {
        const AlarmTable& t = dialog.Working();
        // ASSERT leaves only this lambda, not the test: a wrong count skips the line comparison
        // for this step, and the later steps still run.
        ASSERT_EQ(targets->count(), t.Count()) << after;
        for (int i = 0; i < t.Count(); ++i)
            EXPECT_EQ(targets->itemText(i), AlarmTreeText(t.entries[static_cast<std::size_t>(i)], false))
                << after << ", line " << i;
    };
    expectLines("opening");
    Find<QCheckBox>(&dialog, "on")->click();  // the current alarm's own line
    expectLines("switching it off");
    struct Step {
        int command;
        const char* name;
    };
    // Each command acts on the alarm that is current by then. Adding comes first and takes the
    // three alarms to four, so that both deletes have alarms to work on.
    for (const Step& step : {Step{2101, "add"}, Step{2104, "down"}, Step{2103, "up"}, Step{2102, "delete"},
                             Step{2102, "delete again"}}) {
        dialog.ToolCommand(step.command);
        expectLines(step.name);
    }
}

TEST_F(DialogFixture, TreeInfoTipHasItsSignAndRoomForAZoneName) {
    ZoneEntry place;
    place.Name = QStringLiteral("オーストラリア中西部標準時のユークラ");
    model.zones.SetEntries({place});
    model.alarms.table.entries[0].Zone = 1;
    model.alarms.table.entries[0].MES = QStringLiteral("朝の会議に出る前に、資料を印刷して持っていくこと");
    model.alarms.table.entries[0].File = QStringLiteral("/sounds/wake.wav");
    AlarmDialog dialog(app, {});
    auto* tree = Find<QTreeView>(&dialog, "tree");
    QAbstractItemModel* m = tree->model();
    // visualRect() is empty for an item in a collapsed group, and the hover would then miss the
    // alarm.
    tree->expandAll();
    const QModelIndex first = m->index(0, 0, m->index(0, 0));
    // An item view handles tool tip events on its viewport, in viewport coordinates, so the event
    // goes there and not to the tree itself.
    auto hover = [&](const QModelIndex& index) {
        const QPoint at = tree->visualRect(index).center();
        QHelpEvent help(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &help);
    };
    hover(first);
    const SignedTip& tip = dialog.TreeTip();
    ASSERT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.Title(), QStringLiteral("アラーム"));
    EXPECT_FALSE(tip.Warning());  // 15:00 is still to come today
    const QStringList lines = tip.Text().split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" - \"オーストラリア中西部標準時のユークラ\""))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("朝の会議に出る前に、資料を印刷して持っていくこと "));
    // Each line on one line of the tip, which stays within 480 pixels.
    int widest = 0;
    for (const QString& l : lines) widest = std::max(widest, tip.fontMetrics().horizontalAdvance(l));
    EXPECT_LE(tip.width(), 480);
    // The lower bound stops at 400. With a widest line of 350 pixels the tip must be between 350
    // and 480 wide; with one of 450, between 400 and 480.
    EXPECT_GE(tip.width(), std::min(widest, 400));

    // Switched off, the alarm has no coming ring: the warning sign.
    Find<QCheckBox>(&dialog, "on")->click();
    hover(first);
    EXPECT_TRUE(tip.Warning());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tree->viewport(), &leave);
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(DialogFixture, CancelLeavesTableAndStoreAlone) {
    const AlarmTable before = model.alarms.table;
    {
        // The inner scope destroys the dialog before the checks, so the modal flag is read after
        // its end.
        AlarmDialog dialog(app, {});
        dialog.ToolCommand(2102);
        dialog.Entry().MES = "changed";
        dialog.ShowPage(3);
        dialog.Reject();
    }
    EXPECT_EQ(model.alarms.table.entries, before.entries);
    EXPECT_FALSE(store.KeyExists(kAlarmKey));
    EXPECT_EQ(AlarmDialogLastPage(), 3);  // the page shown last opens next time
    EXPECT_FALSE(model.run.modalDialogOpen);
}

// The wake box works whether or not this computer can be woken; where it
// cannot, the line under it says why.
TEST_F(DialogFixture, WakeBoxStoresTheWishAndTellsWhyItCannotBeKept) {
    for (const QString& reason : {QString(), QStringLiteral("CAP_WAKE_ALARM がありません")}) {
        app.wakeCannotReason = [reason] { return reason; };
        AlarmDialog dialog(app, {});
        dialog.ShowPage(3);
        auto* box = Find<QCheckBox>(&dialog, "wake");
        auto* line = Find<QLabel>(&dialog, "cannotWake");
        EXPECT_TRUE(box->isEnabled());
        // The dialog is never shown here, so isVisible() would be false in both rounds.
        // isVisibleTo() tells whether the line would appear along with the dialog.
        EXPECT_EQ(line->isVisibleTo(&dialog), !reason.isEmpty());
        EXPECT_EQ(line->text(), QStringLiteral("このコンピューターではスリープから起こせません：") + reason);
        box->click();
        EXPECT_EQ(dialog.Entry().Wake, 1);
        dialog.Accept();
        std::uint32_t stored = 0;
        // The store numbers its alarms from 1, so alarm 0 of the table is read under sub-key 1.
        EXPECT_TRUE(store.ReadDword(AlarmSubKey(1), QStringLiteral("AlarmWake"), stored));
        EXPECT_EQ(stored, 1u);
        // Accept has put the 1 into the table. Without this reset the second round would open with
        // the box checked, and the click would take the wish away.
        model.alarms.table.entries[0].Wake = 0;
    }
}

TEST_F(DialogFixture, GroupNodeShowsItsFirstAlarmOrTheFirstOfAll) {
    AlarmDialog dialog(app, {});
    auto* tree = Find<QTreeView>(&dialog, "tree");
    QAbstractItemModel* m = tree->model();
    tree->setCurrentIndex(m->index(3, 0));  // グループ4: alarm 2
    EXPECT_EQ(dialog.Current(), 2);
    tree->setCurrentIndex(m->index(6, 0));  // an empty group
    EXPECT_EQ(dialog.Current(), 0);
    // Moving alarm 1 down past the group's end does nothing.
    dialog.GoTo(1);
    dialog.ToolCommand(2104);
    EXPECT_EQ(dialog.Current(), 1);
    EXPECT_EQ(dialog.Working().entries[1].MES, "alarm 1");
}

TEST_F(DialogFixture, PowerActionShowsItsLineAndNotes) {
    model.alarms.table.entries[0].Action = AlarmActionShutDown;
    AlarmDialogLastPage() = 1;
    AlarmDialog dialog(app, {});
    dialog.show();
    auto* line = Find<QLabel>(&dialog, "actionLine");
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(line->text().endsWith("します。"));
    EXPECT_FALSE(line->text().startsWith("確認せずに、"));
    EXPECT_FALSE(Find<QWidget>(&dialog, "browse")->isVisible());
    QWidget* page = dialog.PageWidget();
    EXPECT_TRUE(Find<QWidget>(page, "powerNote1")->isVisible());
    EXPECT_FALSE(Find<QWidget>(page, "typeText")->isVisible());
    EXPECT_FALSE(Find<QWidget>(page, "videoSize")->isVisible());

    dialog.ShowPage(2);
    // PageWidget() gives the page now shown, so it is asked again after ShowPage; the pointer
    // taken above still means page 1.
    Find<QCheckBox>(dialog.PageWidget(), "noMessage")->click();
    EXPECT_TRUE(line->text().startsWith("確認せずに、"));
    EXPECT_FALSE(Find<QWidget>(&dialog, "message")->isEnabled());
}

TEST_F(DialogFixture, DraggedAlarmJoinsTheTargetGroup) {
    AlarmDialog dialog(app, {});
    auto* tree = Find<QTreeView>(&dialog, "tree");
    QAbstractItemModel* m = tree->model();
    const QModelIndex group1 = m->index(0, 0);
    const QModelIndex alarm1 = m->index(1, 0, group1);
    ASSERT_EQ(alarm1.data(AlarmTreeModel::AlarmRole).toInt(), 1);
    std::unique_ptr<QMimeData> drag(m->mimeData({alarm1}));
    ASSERT_NE(drag, nullptr);
    // Dropped onto the alarm of グループ4: it joins that group, at its end.
    const QModelIndex group4 = m->index(3, 0);
    // Row and column -1 are Qt's way of saying that the drop landed on the parent item itself and
    // not between rows. That item is an alarm here, so the model has to find the group from it.
    m->dropMimeData(drag.get(), Qt::MoveAction, -1, -1, m->index(0, 0, group4));
    EXPECT_EQ(dialog.Working().entries[1].Group, 3);
    EXPECT_EQ(m->rowCount(group1), 1);
    ASSERT_EQ(m->rowCount(group4), 2);
    // Row 1 holds alarm 1, below the alarm 2 that was there before, so the rows of a group need
    // not run in the order of the alarm numbers.
    EXPECT_EQ(m->index(1, 0, group4).data(AlarmTreeModel::AlarmRole).toInt(), 1);
    EXPECT_EQ(dialog.Current(), 1);  // the index stays; the alarm is current
    // Alarm text on the clipboard is a drop the tree does not take.
    QMimeData text;
    text.setText("x");
    EXPECT_FALSE(m->canDropMimeData(&text, Qt::MoveAction, -1, -1, group1));
}

TEST_F(DialogFixture, DroppedFileIsTakenOnlyForAFileActionAndWhenItFits) {
    AlarmDialog dialog(app, {});
    // 7 characters of folder, 300 of name and 4 of extension make 311, more than an alarm takes.
    // The name is refused whole and File stays empty.
    const QString longName = "/music/" + QString(300, 'a') + ".wav";
    dialog.TakeFile(longName);  // would be cut into another name
    EXPECT_TRUE(dialog.Entry().File.isEmpty());
    dialog.TakeFile("/music/bell.wav");
    EXPECT_EQ(dialog.Entry().File, "/music/bell.wav");
    EXPECT_EQ(Find<QLabel>(&dialog, "fileLine")->text(), "bell.wav");
    // TakeFile looks at the action at the time of the drop. With a power action the same sort of
    // file that was accepted a moment ago is ignored, and bell.wav stays.
    dialog.Entry().Action = AlarmActionStandBy;
    dialog.TakeFile("/music/other.wav");
    EXPECT_EQ(dialog.Entry().File, "/music/bell.wav");
}

TEST_F(DialogFixture, CalendarPopupPutsTheChosenDateIntoTheAlarm) {
    model.alarms.table.entries[0].Type = AlarmTypeDate;
    model.alarms.table.entries[0].Year = 0;  // every year: the pop-up starts from the next ring's year
    AlarmDialog dialog(app, {});
    dialog.show();
    QWidget* page = dialog.PageWidget();
    Find<QToolButton>(page, "calendar")->click();
    auto* popup = page->findChild<QCalendarWidget*>("calendarPopup");
    ASSERT_NE(popup, nullptr);
    // 1 January 2025 lies before the clock's 18 June, so an alarm of every year rings next in
    // 2026.
    EXPECT_EQ(popup->selectedDate(), QDate(2026, 1, 1));  // its next ring: 1 January
    popup->setSelectedDate(QDate(2030, 3, 15));
    const AlarmEntry& e = dialog.Entry();
    EXPECT_EQ(e.Year, 40);
    EXPECT_EQ(e.Month, 3);
    EXPECT_EQ(e.Day, 15);
    EXPECT_EQ(Find<QComboBox>(page, "year")->currentText(), "2030年");
    // The calendar is used again below, so this click must leave the first one alive and not put
    // another in its place.
    Find<QToolButton>(page, "calendar")->click();  // one pop-up at a time
    EXPECT_EQ(page->findChildren<QCalendarWidget*>().size(), 1);
    // Paging to another month takes the alarm's month along; a day the month
    // lacks becomes its last.
    popup->setSelectedDate(QDate(2030, 1, 31));
    popup->showNextMonth();
    EXPECT_EQ(e.Month, 2);
    EXPECT_EQ(e.Day, 28);
    EXPECT_EQ(Find<QComboBox>(page, "month")->currentText(), "2月");
}

TEST_F(DialogFixture, CalendarPopupIsAJapaneseCalendar) {
    LoadHolidayFile(HolidayFilePath(model.settings.CalendarHolidayFile, QStringLiteral(MARVOLIN_SOURCE_DIR "/res")),
                    model.holidays);
    model.alarms.table.entries[0].Type = AlarmTypeDate;
    model.alarms.table.entries[0].Year = 36;  // 2026
    model.alarms.table.entries[0].Month = 5;
    model.alarms.table.entries[0].Day = 1;
    AlarmDialog dialog(app, {});
    dialog.show();
    QWidget* page = dialog.PageWidget();
    Find<QToolButton>(page, "calendar")->click();
    auto* popup = page->findChild<QCalendarWidget*>("calendarPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->locale().language(), QLocale::Japanese);
    EXPECT_EQ(popup->locale().standaloneMonthName(5), "5月");
    EXPECT_EQ(popup->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(popup->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    const QColor saturday = popup->weekdayTextFormat(Qt::Saturday).foreground().color();
    const QColor sunday = popup->weekdayTextFormat(Qt::Sunday).foreground().color();
    // Checks the tint and not an exact shade: blue must be more than twice red for Saturday, and
    // red more than twice blue for Sunday.
    EXPECT_GT(saturday.blue(), 2 * saturday.red());
    EXPECT_GT(sunday.red(), 2 * sunday.blue());
    // 2026-05-04 (みどりの日) and 05-06 (振替休日) are red; 05-07 is not marked.
    for (const QDate holiday : {QDate(2026, 5, 4), QDate(2026, 5, 6)})
        EXPECT_EQ(popup->dateTextFormat(holiday).foreground().color(), sunday) << holiday.toString().toStdString();
    // 7 May 2026 is a Thursday. The property itself must be absent, so that an ordinary day keeps
    // the calendar's own colour.
    EXPECT_FALSE(popup->dateTextFormat(QDate(2026, 5, 7)).hasProperty(QTextFormat::ForegroundBrush));
}

TEST_F(DialogFixture, NewAlarmSwitchedToADateRingsSoon) {
    model.alarms.table.entries[1] = model.alarms.table.Template;  // never set
    AlarmDialog dialog(app, {});
    dialog.show();
    dialog.GoTo(1);
    QWidget* page = dialog.PageWidget();
    // An alarm that was never set takes its date and time from the clock when it becomes a date
    // alarm: at 14:05 on 18 June 2025 it gets the next full hour, 15:00 on the same day.
    Choose(Find<QComboBox>(page, "type"), AlarmTypeDate);
    const AlarmEntry& e = dialog.Entry();
    EXPECT_EQ(e.Year, 35);
    EXPECT_EQ(e.Month, 6);
    EXPECT_EQ(e.Day, 18);
    EXPECT_EQ(e.Hour, 15);
    EXPECT_EQ(Find<QComboBox>(page, "year")->currentText(), "2025年");
    // The hour box has one item ahead of hour 0, so hour 15 stands at index 16.
    EXPECT_EQ(Find<QComboBox>(page, "hour")->currentIndex(), 15 + 1);
}

// A ring put off by a snooze shows first on its alarm's line (a holiday rule
// and a long message must not push it out of the tree's width); the edit menu takes it back at once, and one the running clock puts
// off meanwhile is carried in.
TEST_F(DialogFixture, PutOffRingOnItsLineAndTakenBack) {
    AlarmTable& live = model.alarms.table;
    // Snooze is a time in minutes, the civil seconds divided by 60; 0 means that the ring is not
    // put off.
    live.entries[1].Snooze = civil::ToSeconds(2025, 6, 18, 14, 15, 0) / 60;
    live.entries[1].Holiday = 1;
    live.entries[1].MES = QStringLiteral("とても長いメッセージがここに続いていきます");
    std::vector<qint64> cancelled;
    // Acts as the clock's handler: it notes the alarm asked for and clears the live entry only.
    // The dialog has to clear its own copy, which the Working() check below proves.
    app.commands[cmd::CancelSnooze] = [&](qint64 i) {
        cancelled.push_back(i);
        live.entries[static_cast<std::size_t>(i)].Snooze = 0;
    };
    AlarmDialog dialog(app, {});
    auto* tree = Find<QTreeView>(&dialog, "tree");
    QAbstractItemModel* m = tree->model();
    const QModelIndex second = m->index(1, 0, m->index(0, 0));
    EXPECT_EQ(second.data().toString(), QStringLiteral("スヌーズ中：午後2時15分 ") + AlarmTreeText(live.entries[1], false));
    EXPECT_TRUE(second.data().toString().contains(QStringLiteral("（祝日を除く）")));
    EXPECT_FALSE(m->index(0, 0, m->index(0, 0)).data().toString().contains(QStringLiteral("スヌーズ")));

    tree->setCurrentIndex(second);
    ASSERT_EQ(dialog.Current(), 1);
    QAction* cancel = dialog.findChild<QAction*>("cancelSnooze");
    ASSERT_NE(cancel, nullptr);
    cancel->trigger();
    EXPECT_EQ(dialog.Working().entries[1].Snooze, 0);
    EXPECT_EQ(cancelled, std::vector<qint64>{1});
    EXPECT_FALSE(second.data().toString().contains(QStringLiteral("スヌーズ")));

    // Put off in the live table only, after the dialog took its copy. The command brings the new
    // time into that copy; without it Accept would write the old 0 over the live value.
    live.entries[2].Snooze = civil::ToSeconds(2025, 6, 18, 14, 30, 0) / 60;
    dialog.Command(cmd::SnoozesChanged, 0);
    EXPECT_EQ(dialog.Working().entries[2].Snooze, live.entries[2].Snooze);
    dialog.Accept();
    EXPECT_EQ(live.entries[2].Snooze, civil::ToSeconds(2025, 6, 18, 14, 30, 0) / 60);
    EXPECT_EQ(live.entries[1].Snooze, 0);
}

// Player slots and pending messages are found by alarm number. Keep leaves those of the existing
// numbers in place, which is right when alarms are only appended; Renew empties them all, which is
// needed once a removal shifts the numbers.
TEST_F(DialogFixture, CommittedAlarmsKeepTheirPlayersOnlyWhenTheirNumbersStay) {
    AlarmTable& t = model.alarms.table;
    t.playerSlots[1] = 42;
    t.pendingMessages[1].text = QStringLiteral("pending");
    int changes = 0;
    app.alarmsChanged = [&changes] { ++changes; };
    ScheduleContext ctx;
    ctx.ClockSeconds = model.clock.ClockSeconds;

    std::vector<AlarmEntry> appended = t.entries;
    appended.push_back(appended[0]);
    appended.back().Hour = 20;
    CommitAlarmEntries(app, appended, ctx, AlarmCompanions::Keep);
    ASSERT_EQ(t.Count(), 4);
    EXPECT_EQ(t.AlarmNumber, 4);
    EXPECT_EQ(t.playerSlots, (std::vector<PlayerSlot>{0, 42, 0, 0}));
    EXPECT_EQ(t.pendingMessages[1].text, "pending");
    // Next is in minutes too. 20:00 is after the context's 14:05, so the appended alarm rings on
    // the same day.
    EXPECT_EQ(t.entries[3].Next, civil::ToSeconds(2025, 6, 18, 20, 0) / 60);
    EXPECT_EQ(changes, 1);
    AlarmStoreData stored;
    ScheduleContext none;
    ReadAlarmKey(store, stored.table, none);
    EXPECT_EQ(stored.table.Count(), 4);
    EXPECT_EQ(stored.table.entries[3].Hour, 20);

    // Without alarm 0, the old alarm 1 becomes number 0. Its player 42 and its text "pending" sat
    // in slot 1, which would now belong to the old alarm 2.
    std::vector<AlarmEntry> removed(t.entries.begin() + 1, t.entries.end());
    CommitAlarmEntries(app, removed, ctx, AlarmCompanions::Renew);
    EXPECT_EQ(t.playerSlots, (std::vector<PlayerSlot>{0, 0, 0}));
    EXPECT_TRUE(t.pendingMessages[0].text.isEmpty());
    EXPECT_EQ(changes, 2);
}
