// The settings dialog's frame: the selector, page switches, "OK" (working
// copies committed, everything stored) and "キャンセル" (everything put back,
// nothing stored), the autostart entry and the modal-dialog flag.
#include "settings_fixture.h"

#include "alarm/alarm_store.h"
#include "app/ui/clock_window.h"
#include "calendar/ui/calendar_window.h"
#include "calendar/ui/calendar_wiring.h"
#include "face/ui/clock_painter.h"
#include "platform/autostart.h"
#include "settings/settings_slots.h"
#include "settings/ui/adjust_page.h"
#include "settings/ui/other_page.h"
#include "settings/ui/picture_page.h"
#include "settings/ui/signal_page.h"
#include "store/settings_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QToolButton>

namespace {

using SettingsDialogTest = SettingsFixture;

TEST_F(SettingsDialogTest, SelectorHoldsEveryPageSlotWithItsLabel) {
    // The comparison with text() is exact, so the trailing blanks of slots 4 and 5 belong to the
    // labels.
    const std::vector<std::pair<int, QString>> pages = {
        {0, "情報"},     {2, "色と文字"}, {3, "絵"},         {4, "時計の表示  "}, {5, "時計の文字  "},
        {6, "時報と音"}, {7, "時差"},     {9, "カレンダー"}, {10, "日めくり"},    {11, "世界時計"},
        {13, "効果"},    {14, "ゆらぎ"},  {15, "その他"},    {16, "アート"}};
    auto d = Open(0);
    int buttons = 0;
    // Counts buttons over the whole slot range. The loop below finds the 14 listed pages one by
    // one, so an equal count rules out a button in a slot that is not listed.
    for (int s = 0; s < kSettingsSlotCount; ++s) buttons += d->SlotButton(s) != nullptr;
    EXPECT_EQ(buttons, int(pages.size()));
    for (const auto& [slot, label] : pages) {
        ASSERT_TRUE(d->SlotButton(slot)) << slot;
        EXPECT_EQ(d->SlotButton(slot)->text(), label);
        // Selector commands are numbered 1001 + slot, so slot 16 answers to 1017.
        EXPECT_EQ(SlotOfSelectorCommand(1001 + slot), slot);
    }
    // Separators take up slot numbers but have no button, and their commands 1002, 1009 and 1013
    // lead to no slot, reported as -1.
    for (int separator : {1, 8, 12}) {
        EXPECT_FALSE(d->SlotButton(separator));
        EXPECT_EQ(SlotOfSelectorCommand(1001 + separator), -1);
    }
    // A slot keeps its tip as one string, which SplitSlotTip cuts into title and text. The blank
    // at the end of the title survives the cut.
    const SlotTip tip = SplitSlotTip(SettingsSlotAt(16).tip);
    EXPECT_EQ(tip.title, "カラー・アートの設定 ");
    EXPECT_EQ(tip.text, "時計の縁の色が、刻々変化します。");
}

TEST_F(SettingsDialogTest, PageSwitchesKeepTheLastSlotAndEmptySlotsLeaveTheRightSideEmpty) {
    auto d = Open(0);
    EXPECT_EQ(d->Page()->objectName(), "TitleDlg");
    EXPECT_TRUE(d->SlotButton(0)->isChecked());
    // The click alone must switch the page, check the button and record the slot. LastSlot()
    // already gives 15 while the dialog is still open.
    d->SlotButton(15)->click();
    EXPECT_EQ(d->Page()->objectName(), "OtherDlg");
    EXPECT_TRUE(d->SlotButton(15)->isChecked());
    EXPECT_EQ(SettingsDialog::LastSlot(), 15);
    // A slot whose page is not part of this build: no page, the selector still works.
    for (int s = 0; s < kSettingsSlotCount; ++s) {
        // Leaves just the slots that are neither separators nor backed by a page factory. If there
        // are none, the loop checks nothing.
        if (SettingsSlotAt(s).separator || SettingsPageFactoryFor(s)) continue;
        d->Command(SelectorCommand(s), 0);
        EXPECT_EQ(d->Page(), nullptr) << s;
        EXPECT_EQ(d->Slot(), s);
    }
    d->Command(SelectorCommand(3), 0);
    EXPECT_EQ(d->Page()->objectName(), "BackDlg");
    // The dialog is destroyed before LastSlot() is read again, because the value has to outlive it
    // for the next opening.
    d.reset();
    EXPECT_EQ(SettingsDialog::LastSlot(), 3);
    // The reopened dialog is a temporary that lives to the end of this statement, long enough for
    // its page's name to be compared.
    EXPECT_EQ(Open(SettingsDialog::LastSlot())->Page()->objectName(), "BackDlg");
}

TEST_F(SettingsDialogTest, DialogGrowingForAWidePageStaysOnTheScreen) {
    auto d = Open(0);
    // In a large font the page 時計の表示 is wider than the page area.
    QFont large = d->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    d->setFont(large);
    d->show();
    // Pending events are handled before geometry is read here and after the later steps, so that
    // the numbers are those of the laid-out window with its frame.
    QApplication::processEvents();
    const QRect free = d->screen()->availableGeometry();
    // Near the right edge, as beside a clock at the screen's right.
    d->move(free.right() - d->frameGeometry().width() - 10, free.top() + 20);
    QApplication::processEvents();
    // Taken after the move and before the wide page is shown, as the width the growth is measured
    // against.
    const int before = d->frameGeometry().width();
    d->ShowSlot(4);  // 時計の表示, wider than the first page in that font
    QApplication::processEvents();
    const QRect frame = d->frameGeometry();
    // Without actual growth the position check below would prove nothing, so the test stops here
    // in that case.
    ASSERT_GT(frame.width(), before);
    // A frame that still fits must lie wholly inside the available area. One wider than the screen
    // cannot, and then its left edge has to meet the left edge of that area.
    if (frame.width() <= free.width()) EXPECT_TRUE(free.contains(frame)) << frame.x() << "+" << frame.width();
    else EXPECT_EQ(frame.left(), free.left());
}

// Every page fits the page area the dialog opens with (470 x 445 at 96 dpi,
// scaled as the dialog scales), so that the dialog keeps its size whichever
// page the user opens. (The information page's width depends on the path of
// the program it shows, and is left out.)
TEST_F(SettingsDialogTest, PagesFitThePageArea) {
    auto d = Open(0);
    const int dpi = d->logicalDpiX();
    // Integer arithmetic, multiplied before it is divided: at 144 dpi the area is 470 * 144 / 96 =
    // 705 by 445 * 144 / 96 = 667, the half pixel dropped.
    const QSize area(470 * dpi / 96, 445 * dpi / 96);
    ASSERT_EQ(d->PageArea()->minimumSize(), area);
    for (int slot : {2, 3, 4, 5, 6, 7, 9, 10, 11, 13, 14, 15, 16}) {
        d->ShowSlot(slot);
        ASSERT_TRUE(d->Page()) << slot;
        // Both hints are checked: the preferred size tells whether the page has room for its
        // content, the minimum size whether the layout could be forced to grow.
        const QSize hint = d->Page()->sizeHint(), least = d->Page()->minimumSizeHint();
        EXPECT_LE(hint.width(), area.width()) << slot;
        EXPECT_LE(hint.height(), area.height()) << slot;
        EXPECT_LE(least.width(), area.width()) << slot;
        EXPECT_LE(least.height(), area.height()) << slot;
    }
    // Checked again after the whole round of pages, since showing one of them could have raised
    // the minimum without failing its own checks.
    EXPECT_EQ(d->PageArea()->minimumSize(), area);
}

TEST_F(SettingsDialogTest, DialogKeepsItsOneSize) {
    auto d = Open(2);
    d->show();
    QApplication::processEvents();
    const QSize size = d->size();
    // Equal minimum, maximum and current sizes are what fix the dialog's size. Qt then clamps the
    // resize to twice the size further down back to the old one.
    EXPECT_EQ(d->minimumSize(), size);
    EXPECT_EQ(d->maximumSize(), size);
    EXPECT_FALSE(d->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(d->windowFlags() & Qt::WindowCloseButtonHint);
    d->resize(size * 2);
    QApplication::processEvents();
    EXPECT_EQ(d->size(), size);
    for (int slot : {4, 9, 11, 16}) {
        d->ShowSlot(slot);
        QApplication::processEvents();
        EXPECT_EQ(d->size(), size) << slot;
        // The page has to fill the area completely, not merely fit into it, whatever its own size
        // hint is.
        EXPECT_EQ(d->Page()->size(), d->PageArea()->size()) << slot;
    }
}

TEST_F(SettingsDialogTest, ModalFlagAndAdjustingStateLastAsLongAsTheDialog) {
    // Slot 7 is the adjustment page. Opening it sets adjusting to 1, while modalDialogOpen belongs
    // to the dialog as a whole.
    auto d = Open(7);
    EXPECT_TRUE(model.run.modalDialogOpen);
    EXPECT_EQ(model.clock.adjusting, 1);
    static_cast<AdjustPage*>(d->Page())->PauseButton()->click();
    EXPECT_TRUE(model.clock.Paused);
    // Destroyed without "OK" or "キャンセル" having been clicked: the flag, the pause and the adjusting
    // state must be cleared by the teardown itself.
    d.reset();
    EXPECT_FALSE(model.run.modalDialogOpen);
    EXPECT_FALSE(model.clock.Paused);
    EXPECT_EQ(model.clock.adjusting, 0);
}

// Changes on every page of the dialog's own set: live values, working copies
// and the autostart option.
void ChangeEverything(SettingsDialog& d, const TempProfile& profile) {
    d.ShowSlot(3);
    auto* picture = static_cast<PicturePage*>(d.Page());
    // Replaces the file chooser so that no dialog waits for a user. The callback creates a small
    // text file in the temporary profile and returns its path as the choice.
    picture->chooseFile = [&](const QString&) { return profile.Write("p.png.txt", "x"); };
    picture->BrowseButton()->click();
    // Calling the signal directly runs the handlers as a user's choice would. Index 4 is what the
    // "OK" test later expects in BackBitmapSettings.
    picture->ModeList()->activated(4);
    picture->UseBox()->click();

    d.ShowSlot(6);
    auto* signal = static_cast<SignalPage*>(d.Page());
    // Clicked before the browse buttons, because the time signal's sounds are chosen while the
    // signal is on.
    signal->SignalBox()->click();
    signal->PatternList()->activated(3);
    signal->HalfHourBox()->click();
    // This page's chooser has another contract than the picture page's: the path goes out through
    // the reference and the return value tells whether a file was chosen.
    signal->chooseFile = [](QString& path, const QString&) {
        path = QStringLiteral("/sounds/new.wav");
        return true;
    };
    signal->SoundField(0).browse->click();
    // Field 2 is shared by the events, so the list position decides where the sound goes. With
    // index 4 selected, the browse below ends up in FuncWav[4].
    signal->EventList()->setCurrentIndex(4);
    signal->SoundField(2).browse->click();

    d.ShowSlot(7);
    auto* adjust = static_cast<AdjustPage*>(d.Page());
    // One hour forward and one month back can never cancel each other out, so AdjustOffset() ends
    // up different from zero, as the "キャンセル" test requires.
    adjust->Step(AdjustField::Hour, 1);
    adjust->Step(AdjustField::Month, -1);

    d.ShowSlot(15);
    auto* other = static_cast<OtherPage*>(d.Page());
    other->DoubleClick(2)->click();
    other->MouseHideBox()->click();
    other->HiddenLevel()->setValue(17);
    other->StartupBox()->click();
    other->TopBox()->click();
    other->FixBox()->click();
    other->EverySecondBox()->click();
    // This box and the tray box start checked, so a single click turns each off. The "OK" test
    // therefore expects 0 for Notify and TrayIcon.
    other->NotifyBox()->click();
    other->TrayBox()->click();
    for (int i = 0; i < 6; ++i) other->PanelBox(PanelButton(i))->click();
}

TEST_F(SettingsDialogTest, CancelPutsEverySettingBackAndStoresNothing) {
    // Old sounds are set for the two paths the helper overwrites, so that putting back the former
    // value can be told from merely clearing it.
    model.settings.FuncWav[4] = QStringLiteral("/old/adjust.wav");
    model.alarms.signal.SignalWAV = QStringLiteral("/old/a.wav");
    const AppSettings before = model.settings;
    const SignalSettings signalBefore = model.alarms.signal;
    auto d = Open(0);
    ChangeEverything(*d, profile);
    // Without these three checks the comparisons after "キャンセル" would also hold if the helper had
    // changed nothing.
    EXPECT_NE(model.settings.BackBitmapSettings, before.BackBitmapSettings);  // the pages changed live values
    EXPECT_NE(model.settings.AdjustOffset(), 0);
    EXPECT_NE(model.alarms.signal, signalBefore);
    d->CancelButton()->click();
    EXPECT_TRUE(model.settings == before);
    EXPECT_EQ(model.alarms.signal, signalBefore);
    // The root of the store has neither keys nor values, so not even unchanged settings were
    // written.
    EXPECT_TRUE(store->SubKeys(QString()).isEmpty() && store->Values(QString()).isEmpty());
    EXPECT_FALSE(QFile::exists(AutostartEntryPath(autostart)));
}

TEST_F(SettingsDialogTest, OkCommitsWorkingCopiesAndStoresTheSettings) {
    auto d = Open(15);
    ChangeEverything(*d, profile);
    d->OkButton()->click();
    const AppSettings& s = model.settings;
    EXPECT_EQ(s.DlkClick, 2);
    EXPECT_EQ(s.MouseHide, 1);
    EXPECT_EQ(s.Top, 1);
    EXPECT_EQ(s.ClockPosiFix, 1);
    EXPECT_EQ(s.FuncWav[4], "/sounds/new.wav");
    EXPECT_EQ(s.BackBitmapSettings, 4);
    EXPECT_TRUE(QFile::exists(AutostartEntryPath(autostart)));

    // Read back into a separate object, so that the checks below see what reached the store and
    // not the live model.
    AppSettings stored;
    LoadSettings(*store, clock, stored);
    EXPECT_EQ(stored.DlkClick, 2);
    EXPECT_EQ(stored.BackBitmapSettings, 4);
    EXPECT_EQ(stored.LayerLevels[LayerWindowLevelMouseHide], 17);
    EXPECT_EQ(stored.FuncWav[4], "/sounds/new.wav");
    EXPECT_EQ(stored.Notify, 0);
    EXPECT_EQ(stored.TrayIcon, 0);
    EXPECT_EQ(stored.AdjustOffset(), s.AdjustOffset());
    // The signal settings are kept under a key of their own and need their own read. The whole
    // structure is compared first, then two of the values the helper chose.
    SignalSettings signal;
    ReadSignalKey(*store, signal);
    EXPECT_EQ(signal, model.alarms.signal);
    EXPECT_EQ(signal.SignalWAV, "/sounds/new.wav");
    EXPECT_EQ(signal.SignalN, 3);
}

TEST_F(SettingsDialogTest, AutostartEntryChangesOnlyOnOk) {
    const QString entry = AutostartEntryPath(autostart);
    // Each call opens a new dialog and flips the box from the state the calls before it left. The
    // sequence is: on and cancelled, on and accepted, off and cancelled, off and accepted.
    auto toggleStartup = [&](bool ok) {
        auto d = Open(15);
        static_cast<OtherPage*>(d->Page())->StartupBox()->click();
        (ok ? d->OkButton() : d->CancelButton())->click();
    };
    toggleStartup(false);
    EXPECT_FALSE(QFile::exists(entry));
    toggleStartup(true);
    EXPECT_TRUE(QFile::exists(entry));
    // The setting has to agree with the entry on disk: after "OK" the bit 0x40000 is set in
    // ClockOption as well.
    EXPECT_TRUE(model.settings.ClockOption & 0x40000);
    toggleStartup(false);  // unchecked, then キャンセル: the entry stays
    EXPECT_TRUE(QFile::exists(entry));
    toggleStartup(true);
    EXPECT_FALSE(QFile::exists(entry));
}

TEST_F(SettingsDialogTest, WorkingCopiesHaveNoEffectBeforeOk) {
    auto d = Open(15);
    auto* other = static_cast<OtherPage*>(d->Page());
    other->DoubleClick(1)->click();
    other->FixBox()->click();
    // Both choices rest in the session's working copies until "OK", unlike the picture page's
    // settings, which change in the model at once.
    EXPECT_EQ(model.settings.DlkClick, 0);
    EXPECT_EQ(model.settings.ClockPosiFix, 0);
    d->OkButton()->click();
    EXPECT_EQ(model.settings.DlkClick, 1);
    EXPECT_EQ(model.settings.ClockPosiFix, 1);
}

TEST_F(SettingsDialogTest, AcceptHooksRunBeforeTheStoreIsWrittenAndRejectHooksAfterTheRestore) {
    auto d = Open(0);
    // Starts as true, so that a hook that never runs fails the check below.
    bool storedAtHook = true;
    d->Session().onAccept.push_back([&] {
        storedAtHook = !store->Values(QString()).isEmpty() || !store->SubKeys(QString()).isEmpty();
        // Changed inside the hook on purpose: the value can be read back from the store only if
        // the settings are written after the hooks have run.
        model.settings.ZoneDisp = 0x1234;
    });
    d->OkButton()->click();
    EXPECT_FALSE(storedAtHook);
    EXPECT_FALSE(store->SubKeys(QString()).isEmpty());  // what the キャンセル test's empty store means
    AppSettings stored;
    LoadSettings(*store, clock, stored);
    EXPECT_EQ(stored.ZoneDisp, 0x1234);

    auto e = Open(0);
    // Set after opening, so the dialog's saved state still holds the earlier Style of 1. The hook
    // must see that 1 and not the 3; the -1 below would show that it never ran.
    model.settings.Style = 3;
    int styleAtHook = -1;
    e->Session().onReject.push_back([&] { styleAtHook = model.settings.Style; });
    e->CancelButton()->click();
    EXPECT_EQ(styleAtHook, 1);
}

}  // namespace

namespace {

// With the real clock window: the pages change it live, キャンセル gives it
// back its panel button and its face as it was.
TEST_F(SettingsDialogTest, CancelPutsTheClockWindowBack) {
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    ASSERT_TRUE(picture.save(profile.File("back.png")));
    model.settings.NoTaskBarIcon = 0;
    model.settings.BackBitmap = 2;  // on, without a file: the picture must go again on キャンセル
    // Hides the fixture's time source of the same name for the rest of this test.
    ClockWindow clock(ctx);
    clock.show();
    clock.PaintNow(true);
    // Face and window flags are recorded before the dialog opens, as the reference for the checks
    // after "キャンセル".
    const QImage face = clock.Painter().Image().copy();
    const Qt::WindowFlags flags = clock.windowFlags();

    auto d = Open(3);
    auto* page = static_cast<PicturePage*>(d->Page());
    page->ModeList()->activated(3);
    page->DropFiles({profile.File("back.png")});
    // Gives the share of pixels that are exactly opaque magenta. Pixels blended with the clock's
    // drawing do not count, which is why a share above 5 percent is enough, for example more than
    // 2000 pixels in a 200 x 200 image.
    auto magentaShare = [&] {
        const QImage img = clock.Painter().Image().convertToFormat(QImage::Format_ARGB32);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == QColor(Qt::magenta);
        return double(n) / (img.width() * img.height());
    };
    EXPECT_GT(magentaShare(), 0.05);  // the picture stretched behind the face
    d->ShowSlot(15);
    static_cast<OtherPage*>(d->Page())->PanelBox(PanelButton::Clock)->click();
    EXPECT_TRUE(clock.windowFlags() & Qt::Tool);

    d->CancelButton()->click();
    EXPECT_EQ(clock.windowFlags(), flags);
    // Qt hides a window whose flags are set anew, so restoring the flags must be followed by
    // showing the clock again.
    EXPECT_TRUE(clock.isVisible());
    // Painted again first, so that the comparison is with a face drawn from the restored settings.
    clock.PaintNow(true);
    EXPECT_EQ(clock.Painter().Image(), face);
    EXPECT_EQ(magentaShare(), 0);
}

TEST_F(SettingsDialogTest, CancelOpensTheCalendarAgainInItsFormerLayout) {
    ClockWindow clock(ctx);
    WireCalendar(ctx);
    clock.Command(cmd::Calendar, 0);
    // Looked up anew on each use, because the page and "キャンセル" open the calendar again and a kept
    // pointer could refer to the former window. The cast gives null when no calendar is there.
    auto calendar = [&] { return dynamic_cast<CalendarWindow*>(ctx.windows.calendar.data()); };
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(calendar()->LayoutType(), 0);

    auto d = Open(9);
    // The page's type is not needed here: the layout list is found by its object name.
    auto* layout = d->Page()->findChild<QComboBox*>(QStringLiteral("692"));
    ASSERT_NE(layout, nullptr);
    layout->setCurrentIndex(1);  // two months side by side: the page opens the calendar again
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(calendar()->LayoutType(), 1);

    d->CancelButton()->click();
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(calendar()->LayoutType(), 0);
    EXPECT_EQ(model.settings.CalendarType, 0);
    // Besides the layout, bit 0 of Calendar must still be set after the restore, in step with the
    // open window.
    EXPECT_EQ(model.settings.Calendar & 1, 1);
}

}  // namespace
