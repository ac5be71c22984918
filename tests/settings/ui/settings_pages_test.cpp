// The clock's own settings pages: 情報's rows and their refresh, the
// adjustment page's hold of the time signal and the alarm check, and the
// files dropped on the picture and signal pages.
#include "settings_fixture.h"

#include "alarm/time_signal.h"
#include "app/paint_steps.h"
#include "platform/gui/sound_player.h"
#include "settings/ui/about_page.h"
#include "settings/ui/adjust_page.h"
#include "settings/ui/other_page.h"
#include "settings/ui/picture_page.h"
#include "settings/ui/signal_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

namespace {

using SettingsPages = SettingsFixture;

TEST_F(SettingsPages, AboutTimeRowsFollowTheSecondsAndTheBootTimeStays) {
    model.run.WindowsLevel = 1000;
    // 90061 = 86400 + 3600 + 60 + 1, so day, hour, minute and second are each one in the text
    // expected below.
    model.run.clockRunSeconds = 90061;
    auto d = Open(0);
    auto* about = static_cast<AboutPage*>(d->Page());
    EXPECT_EQ(ctx.windows.aboutPage, about);
    EXPECT_EQ(about->Value("ローカル時間"), "2026年1月2日金曜日 3:04:05");
    // Local time is nine hours ahead, so 3:04:05 on Friday becomes 18:04:05 on Thursday: the date
    // and the weekday have to be converted along with the hour.
    EXPECT_EQ(about->Value("世界協定時刻(UTC)"), "2026年1月1日木曜日 18:04:05");
    EXPECT_EQ(about->Value("時計稼働時間"), "1日と、1時間01分01秒、");
    EXPECT_TRUE(about->Value("マルボリンバージョン").front().isDigit());
    // The pointer size of the test program itself decides which ending is expected.
    EXPECT_TRUE(about->Value("Linux のバージョン").endsWith(sizeof(void*) == 8 ? "64bit," : "32bit,"));
    EXPECT_FALSE(about->Value("CPU稼働時間").isEmpty());
    const QString boot = about->Value("CPU起動時間");
    EXPECT_FALSE(boot.isEmpty());

    // Time source and run counter are separate values, so both are moved by one second before the
    // page is told to refresh its rows.
    clock.seconds += 1;
    model.run.clockRunSeconds += 1;
    about->Command(cmd::AboutSecond, 0);
    EXPECT_EQ(about->Value("ローカル時間"), "2026年1月2日金曜日 3:04:06");
    EXPECT_EQ(about->Value("時計稼働時間"), "1日と、1時間01分02秒、");
    // The boot time is a fixed moment: a second later it must read the same, although the clock
    // and the running time have moved on.
    EXPECT_EQ(about->Value("CPU起動時間"), boot);

    // Below the desktop generation that reports processor times the row is left out.
    d.reset();
    // Set once the first dialog is gone, so that the new page builds its list for the lower level.
    model.run.WindowsLevel = 500;
    auto e = Open(0);
    EXPECT_EQ(static_cast<AboutPage*>(e->Page())->List()->topLevelItemCount(), 10);
}

// Stands in for the real player: it records the files in order and makes no sound. IsPlaying() is
// constantly false, so a chime counts as over at once, and PlayAndWait() records through Play()
// without waiting.
class CountingSounds : public SoundPlayer {
public:
    bool Play(const QString& file) override {
        played << file;
        return true;
    }
    bool PlayAndWait(const QString& file, int) override { return Play(file); }
    void Stop() override {}
    bool IsPlaying() const override { return false; }
    QStringList played;
};

TEST_F(SettingsPages, AdjustmentPageHoldsTheSignalAndTheAlarmCheck) {
    model.alarms.signal.SignalON = 1;
    model.alarms.signal.SignalWAV = QStringLiteral("a.wav");
    CountingSounds sounds;
    TimeSignal signal(model.alarms.signal, sounds);
    int checks = 0;
    TickHooks hooks;
    // The adjusting state is handed on by reference, so the signal works on the caller's variable
    // and not on a copy.
    hooks.signalStep = [&](const civil::SystemTime& t, std::int16_t& adjusting) { signal.Step(t, adjusting); };
    hooks.chimePlay = [&] { signal.Play(); };
    hooks.chimesQuiet = [&] { return signal.Quiet(); };
    hooks.checkAlarms = [&] {
        ++checks;
        return false;
    };
    // Each round moves the time by one second and runs a complete pair of BeginPaint and
    // FinishPaint, so no second is skipped and the full hour is met exactly.
    auto paintSeconds = [&](int n) {
        for (int i = 0; i < n; ++i) {
            clock.seconds += 1;
            FinishPaint(model, BeginPaint(model, clock.LocalSeconds()), hooks, {});
        }
    };
    // Without the page the hour chimes and the minute's check runs once the chime is over.
    clock.seconds = civil::ToSeconds(2026, 1, 2, 2, 59, 57);
    // From 2:59:57 the third paint is the full hour and the eighth is 3:00:05, which leaves time
    // for the chime and then for the minute's check.
    paintSeconds(8);
    EXPECT_EQ(sounds.played, QStringList{"a.wav"});
    EXPECT_EQ(checks, 1);

    // The list of sounds starts afresh but the number of checks goes on: it is 1 here, must stay 1
    // while the page is open and becomes 2 afterwards.
    sounds.played.clear();
    clock.seconds = civil::ToSeconds(2026, 1, 2, 3, 59, 57);
    auto d = Open(7);
    paintSeconds(8);  // through 4:00:00
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(model.run.AlarmCheckRequest, 1);  // still pending
    d->CancelButton()->click();
    d.reset();
    // The request held back is carried out within these four seconds, from 4:00:06 to 4:00:09. The
    // chime is not made up for, as its moment has passed.
    paintSeconds(4);
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST_F(SettingsPages, AdjustmentPageSteps) {
    auto d = Open(7);
    auto* page = static_cast<AdjustPage*>(d->Page());
    // The button follows the offset: disabled at zero, enabled once a day has been added, disabled
    // again after it has put the offset back to zero.
    EXPECT_FALSE(page->ComputerTimeButton()->isEnabled());
    page->Arrow(AdjustField::Day, true)->click();
    // The offset is counted in seconds, so one day is 86400. The line of text shows the moved date
    // with its weekday.
    EXPECT_EQ(model.settings.AdjustOffset(), 86400);
    EXPECT_EQ(page->TimeLine()->text(), "現在、2026年1月3日(土) 午前3時04分です。");
    EXPECT_TRUE(page->ComputerTimeButton()->isEnabled());
    page->ComputerTimeButton()->click();
    EXPECT_EQ(model.settings.AdjustOffset(), 0);
    EXPECT_FALSE(page->ComputerTimeButton()->isEnabled());
    // One wheel notch toward the user with Ctrl: a day forward, the wheel's adjusting state.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    // Delivered synchronously, so the results can be checked on the next lines without running the
    // event loop.
    QCoreApplication::sendEvent(page, &wheel);
    EXPECT_EQ(model.settings.AdjustOffset(), 86400);
    EXPECT_EQ(model.clock.adjusting, 3);
}

TEST_F(SettingsPages, PicturePageTakesChosenAndDroppedPictures) {
    QImage wide(400, 200, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(profile.File("wide.png")));
    auto d = Open(3);
    auto* page = static_cast<PicturePage*>(d->Page());
    // With no picture set, the label shows the same text as for a file that cannot be read.
    EXPECT_EQ(page->SizeLabel()->text(), "読み込めません。");
    page->DropFiles({profile.File("wide.png")});
    EXPECT_EQ(model.settings.BackBitmapFile, profile.File("wide.png"));
    EXPECT_EQ(page->SizeLabel()->text(), "400 x 200 ピクセル");
    EXPECT_EQ(page->FileLine()->text(), "wide.png");

    page->DropFiles({profile.File("photo.Jpg")});  // not a picture name as written: ignored
    // An empty drop must be harmless too: neither call may replace the picture already set.
    page->DropFiles({});
    EXPECT_EQ(model.settings.BackBitmapFile, profile.File("wide.png"));
    // The name contains .png but ends in .txt, and the content is plain text. The setting takes
    // the path, and the size label is where the failed reading shows.
    const QString broken = profile.Write("a.png.txt", "text");
    page->DropFiles({broken});  // taken, and it cannot be read
    EXPECT_EQ(model.settings.BackBitmapFile, broken);
    EXPECT_EQ(page->SizeLabel()->text(), "読み込めません。");

    // An empty path is how this page's chooser reports a cancelled choice, so the setting keeps
    // the former file.
    page->chooseFile = [](const QString&) { return QString(); };  // cancelled
    page->BrowseButton()->click();
    EXPECT_EQ(model.settings.BackBitmapFile, broken);
    page->ClearButton()->click();
    EXPECT_TRUE(model.settings.BackBitmapFile.isEmpty());
    EXPECT_EQ(page->SizeLabel()->text(), "読み込めません。");  // the picture stays until another is chosen
}

TEST_F(SettingsPages, SignalPageDropsGoToTheFieldUnderThePointer) {
    auto d = Open(6);
    d->resize(900, 700);
    // Showing the dialog applies its layout. The centres computed below depend on the fields
    // having their places.
    d->show();
    auto* page = static_cast<SignalPage*>(d->Page());
    // DropFilesAt() takes a point in the page's coordinates, while the line's rectangle is
    // relative to itself, hence the mapping.
    auto centreOf = [&](int field) {
        QWidget* w = page->SoundField(field).folderLine;
        return w->mapTo(page, w->rect().center());
    };
    page->DropFilesAt({"/s/a.WAV"}, centreOf(0));
    page->DropFilesAt({"/s/b.wav"}, centreOf(1));
    // Selects the event that the third field stands for, so the drop goes to FuncWav[2] of the
    // working copies.
    page->EventList()->setCurrentIndex(2);
    page->DropFilesAt({"/s/standby.wav"}, centreOf(2));
    page->DropFilesAt({"/s/tune.mp3"}, centreOf(0));  // not a wave file: ignored
    // The two signal sounds reach the model at once, and an extension in capitals is accepted.
    EXPECT_EQ(model.alarms.signal.SignalWAV, "/s/a.WAV");
    EXPECT_EQ(model.alarms.signal.SignalWAV3, "/s/b.wav");
    EXPECT_EQ(d->Session().copies.FuncWav[2], "/s/standby.wav");
    EXPECT_TRUE(model.settings.FuncWav[2].isEmpty());  // a working copy until "OK"
    EXPECT_EQ(page->SoundField(2).fileLine->text(), "standby.wav");
    d->OkButton()->click();
    EXPECT_EQ(model.settings.FuncWav[2], "/s/standby.wav");
}

TEST_F(SettingsPages, StartupBoxReadsWithStraightQuotesAndItsBlank) {
    auto d = Open(15);
    const QCheckBox* box = static_cast<OtherPage*>(d->Page())->StartupBox();
    EXPECT_EQ(box->text(), QStringLiteral("Linux起動時に、\"マルボリン\" を起動する(&W)"));
    // The quotes and the blank are drawn in the Latin face, not by the wide
    // quotes of a Japanese face standing in for a generic font name.
    QTextLayout layout(QStringLiteral("\"マルボリン\" を"), box->font());
    // The glyph runs exist only after the text has been laid out between beginLayout() and
    // endLayout().
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // QFontInfo names the family that is really used, which can differ from the one requested.
    const QString latin = QFontInfo(box->font()).family();
    int latinGlyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        if (run.rawFont().familyName() == latin) latinGlyphs += int(run.glyphIndexes().size());
    // Two quotes and one blank make 3. The kana come from another face and are not counted.
    EXPECT_EQ(latinGlyphs, 3) << latin.toStdString();
}

TEST_F(SettingsPages, SignalPageSoundChoosersAreTitledByTheirSound) {
    model.alarms.signal.SignalON = 1;  // the time signal's sounds are chosen while it is on
    auto d = Open(6);
    auto* page = static_cast<SignalPage*>(d->Page());
    QString asked;
    // Records the title and returns false, so no sound is changed and the next case starts from
    // the same settings.
    page->chooseFile = [&](QString&, const QString& title) {
        asked = title;
        return false;
    };
    struct Case {
        int field, event;
        const char* title;
    };
    // The third field appears twice with different events, because its title names the selected
    // event. The titles of the first two fields name the signals A and B.
    const Case cases[] = {
        {0, 0, "マルボリン・時報[A] - サウンドファイル指定"},
        {1, 0, "マルボリン・時報[B] - サウンドファイル指定"},
        {2, 0, "マルボリン・時計の起動時 - サウンドファイル指定"},
        {2, 3, "マルボリン・スタンバイ状態から回復した時 - サウンドファイル指定"},
    };
    for (const Case& c : cases) {
        page->EventList()->setCurrentIndex(c.event);
        // Cleared for each case, so that a button that asks nothing cannot pass with the title of
        // the case before.
        asked.clear();
        page->SoundField(c.field).browse->click();
        EXPECT_EQ(asked, QString::fromUtf8(c.title)) << "field " << c.field;
    }
}

}  // namespace
