// The pages that set the look of the clock, made on their own with a live
// clock window beside them: each change reaches the live settings and the
// painted face at once; the colour-art page works on the session's copies.
#include "app/ui/app_context.h"
#include "app/ui/clock_window.h"
#include "face/ui/clock_painter.h"
#include "platform/system_clock.h"
#include "settings/ui/art_page.h"
#include "settings/ui/look_page_support.h"
#include "settings/ui/color_page.h"
#include "settings/ui/effects_page.h"
#include "settings/ui/flicker_page.h"
#include "settings/ui/settings_page.h"
#include "settings/ui/show_page.h"
#include "settings/ui/text_format_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace settings;

namespace {

// Time stands still unless a test moves it, so two paints of the face differ only because of a
// setting the test changed.
class FakeClock : public SystemClock {
public:
    // The one source of time here: LocalTime and UtcTime are both worked out from it, so adding a
    // second moves the two together.
    std::int64_t local = civil::ToSeconds(2025, 3, 1, 10, 8, 30);
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(local); }
    // Nine hours behind local: 10:08:30 gives 01:08:30 on the same day. It has to agree with the
    // bias below.
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(local - 9 * 3600); }
    // UTC minus local time in minutes, so a zone nine hours ahead is -9 * 60 = -540.
    int CurrentBiasMinutes() const override { return -540; }
};

// How many pixels of the face have exactly this colour.
int CountColour(const QImage& image, QColor c) {
    int n = 0;
    // QColor::rgb() always carries full alpha, so only opaque pixels of exactly this colour count.
    // Blended pixels along a smoothed edge do not.
    const QRgb want = c.rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == want) ++n;
    return n;
}

// Owns a model, a stopped clock, a settings session and a shown clock window, all joined through
// one AppContext. The pages are given only the session and find the rest through it.
class LookPagesTest : public ::testing::Test {
protected:
    // The settings are changed before the window is made, so the window never starts from the
    // defaults these tests have to avoid.
    LookPagesTest() : ctx(model, clock), session(ctx, nullptr) {
        model.settings.ColorArt = 0;   // the rim colour would cover the hands' test colours
        model.settings.BlendAlpha = 0; // hands and text drawn opaque
        model.settings.Flicker = 0;
        window = std::make_unique<ClockWindow>(ctx);
        // Pages reach the clock through this pointer, so it must be set before a test makes one.
        ctx.mainWindow = window.get();
        window->show();
        // Painted directly, because no event loop runs between here and the first Face() of a
        // test.
        window->PaintNow(true);
        // Taken after the changes above, so the snapshot and the working copies start out equal to
        // the live settings.
        session.snapshot = model.settings;
        session.copies.ColorArt = model.settings.ColorArt;
        session.copies.ColorArtStyle = model.settings.ColorArtStyle;
    }
    // The window is the last member and so is destroyed first, while the context still exists.
    // Clearing the pointer keeps the context from naming a dead window during the teardown.
    ~LookPagesTest() override { ctx.mainWindow = nullptr; }
    // Returned by value, so a face kept by a test can be compared with one painted later.
    QImage Face() { return window->Painter().Image(); }
    template <class Page>
    std::unique_ptr<Page> Make() {
        // The page has no parent widget, so the returned pointer is its only owner and the page
        // goes away at the end of the test's scope.
        return std::unique_ptr<Page>(new Page(session, nullptr));
    }

    // The order of these members matters: the context is built from the model and the clock, the
    // session from the context, and the window comes last. Destruction runs the other way round.
    Model model;
    FakeClock clock;
    AppContext ctx;
    SettingsSession session;
    std::unique_ptr<ClockWindow> window;
};

// Follows one colour from the bars through the settings record to the painted pixels. No events
// are processed in between, so the repaint has to happen inside setValue.
TEST_F(LookPagesTest, HourHandColourReachesTheSettingsAndTheFace) {
    auto page = Make<ColorPage>();
    page->SelectEntry(HourHandColor);
    page->SetMode(ColorPage::Mode::Rgb);
    const QColor pink(250, 10, 200);
    // None beforehand, so pixels found later can only come from the changed hand.
    EXPECT_EQ(CountColour(Face(), pink), 0);
    // In RGB mode the bars 0, 1 and 2 are red, green and blue.
    page->Bar(0)->setValue(250);
    page->Bar(1)->setValue(10);
    page->Bar(2)->setValue(200);
    EXPECT_EQ(model.settings.Colors[HourHandColor], (SettingsColor{250, 10, 200}));
    EXPECT_EQ(page->ValueText(), QStringLiteral("赤:250、緑:10、青:200 "));
    // A lower bound and not an exact count, since smoothed edge pixels do not match the pure
    // colour.
    EXPECT_GT(CountColour(Face(), pink), 30);
    // Other entries stay as they were.
    EXPECT_EQ(model.settings.Colors[MinHandColor], AppSettings().Colors[MinHandColor]);
}

// The note needs three things together: the art is on, the entry belongs to the clock, and its
// colour has really been changed. Each row but the first takes one of them away.
TEST_F(LookPagesTest, AClockColourChangedUnderTheArtSaysSoAndOffersToTurnItOff) {
    struct Case {
        const char* what;
        bool artOn;
        int entry;
        bool noteShown;
    } cases[] = {
        {"a clock colour with the art on", true, HourHandColor, true},
        {"a clock colour with the art off", false, HourHandColor, false},
        {"a calendar colour with the art on", true, CalBackColor, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set on the working copy before the page is made. The live ColorArt stays 0 in all three
        // cases, so the note must follow the copy.
        session.copies.ColorArt = c.artOn ? 1 : 0;
        auto page = Make<ColorPage>();
        // isVisible() is false for children of a hidden window, so without this the checks for a
        // shown note would fail.
        page->show();
        // The label and the box are looked up by object name, so the names in the page must stay
        // the same as here.
        auto* note = page->findChild<QLabel*>("artNote");
        auto* off = page->findChild<QCheckBox*>("artOff");
        ASSERT_TRUE(note && off);
        EXPECT_FALSE(note->isVisible());  // nothing changed yet
        page->SelectEntry(c.entry);
        page->SetMode(ColorPage::Mode::Rgb);
        // A slider set to the value it already has signals no change. A bar standing at 7 is
        // therefore sent to 8, and one at any other value to 7.
        page->Bar(0)->setValue(page->Bar(0)->value() == 7 ? 8 : 7);
        EXPECT_EQ(note->isVisible(), c.noteShown);
        EXPECT_EQ(off->isVisible(), c.noteShown);
        if (!c.noteShown) continue;
        // The page with its note, for looking at it (as the face tests write theirs).
        if (const QString dir = qEnvironmentVariable("MARVOLIN_FACE_DUMP"); !dir.isEmpty())
            page->grab().save(dir + QStringLiteral("/color_page_art_note.png"));
        // Ticking the box turns the art off on the working copy alone; unticking turns it on again.
        off->click();
        // Bit 0 is the on/off switch of the art, so only that bit is compared.
        EXPECT_EQ(session.copies.ColorArt & 1, 0);
        EXPECT_EQ(model.settings.ColorArt, 0);  // the live value is the fixture's until "OK"
        off->click();
        EXPECT_EQ(session.copies.ColorArt & 1, 1);
    }
}

TEST_F(LookPagesTest, ColourBarsAreReachedAndMovedByTheKeyboard) {
    auto page = Make<ColorPage>();
    page->SelectEntry(HourHandColor);
    // The event goes straight to the bar and is handled before the call returns, so the page needs
    // neither focus nor to be shown.
    auto key = [](QWidget* w, Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    };
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(page->Bar(i)->focusPolicy() & Qt::TabFocus) << "bar " << i;

    // Each key from a bar value of 50: Right, Up and Page Up raise it, Left,
    // Down and Page Down lower it, by one or by the bar's page.
    struct Case {
        ColorPage::Mode mode;
        int bar;
        Qt::Key key;
        int want;
    };
    // The wanted values follow from the page steps. An RGB bar pages by 15 (50 to 65 or 35), hue
    // by 17 (67 or 33), saturation and brightness by 4 (54 or 46). Home and End go to the ends of
    // the range: 0, and 255 or 360.
    const Case cases[] = {
        {ColorPage::Mode::Rgb, 0, Qt::Key_Right, 51},    {ColorPage::Mode::Rgb, 0, Qt::Key_Left, 49},
        {ColorPage::Mode::Rgb, 1, Qt::Key_Up, 51},       {ColorPage::Mode::Rgb, 1, Qt::Key_Down, 49},
        {ColorPage::Mode::Rgb, 2, Qt::Key_PageUp, 65},   {ColorPage::Mode::Rgb, 2, Qt::Key_PageDown, 35},
        {ColorPage::Mode::Rgb, 0, Qt::Key_End, 255},     {ColorPage::Mode::Rgb, 1, Qt::Key_Home, 0},
        {ColorPage::Mode::Hsb, 0, Qt::Key_PageUp, 67},   {ColorPage::Mode::Hsb, 0, Qt::Key_PageDown, 33},
        {ColorPage::Mode::Hsb, 0, Qt::Key_Right, 51},    {ColorPage::Mode::Hsb, 0, Qt::Key_End, 360},
        {ColorPage::Mode::Hsb, 1, Qt::Key_PageUp, 54},   {ColorPage::Mode::Hsb, 1, Qt::Key_Down, 49},
        {ColorPage::Mode::Hsb, 2, Qt::Key_PageDown, 46}, {ColorPage::Mode::Hsb, 2, Qt::Key_Up, 51},
    };
    for (const Case& c : cases) {
        page->SetMode(c.mode);
        // Back to 50 for each row, because the row before may have moved the same bar.
        page->Bar(c.bar)->setValue(50);
        key(page->Bar(c.bar), c.key);
        EXPECT_EQ(page->Bar(c.bar)->value(), c.want)
            << (c.mode == ColorPage::Mode::Rgb ? "RGB" : "HSB") << " bar " << c.bar << " key " << c.key;
    }
    // The keys write the colour table as the mouse does.
    page->SetMode(ColorPage::Mode::Rgb);
    // Each bar starts away from where its key should take it: 0 to 255 by End, 100 to 0 by Home, 0
    // to 15 by Page Up. A key that did nothing would show in the result.
    page->Bar(0)->setValue(0);
    page->Bar(1)->setValue(100);
    page->Bar(2)->setValue(0);
    key(page->Bar(0), Qt::Key_End);
    key(page->Bar(1), Qt::Key_Home);
    key(page->Bar(2), Qt::Key_PageUp);
    EXPECT_EQ(model.settings.Colors[HourHandColor], (SettingsColor{255, 0, 15}));
}

TEST_F(LookPagesTest, HsbBarsWriteRoundedRgbAndSwitchingModeKeepsTheColour) {
    auto page = Make<ColorPage>();
    page->SelectEntry(SecHandColor);
    page->SetMode(ColorPage::Mode::Hsb);
    // Hue runs in degrees and the other two in percent, so a change of mode has to change the
    // bars' ranges and page steps as well as their values.
    EXPECT_EQ(page->Bar(0)->maximum(), 360);
    EXPECT_EQ(page->Bar(1)->maximum(), 100);
    EXPECT_EQ(page->Bar(0)->pageStep(), 17);
    EXPECT_EQ(page->Bar(1)->pageStep(), 4);
    page->Bar(0)->setValue(120);
    page->Bar(1)->setValue(100);
    page->Bar(2)->setValue(50);
    // Pure green at half brightness is 255 * 0.5 = 127.5, which has to be rounded up to 128 and
    // not cut to 127.
    EXPECT_EQ(model.settings.Colors[SecHandColor], (SettingsColor{0, 128, 0}));
    EXPECT_EQ(page->ValueText(), QStringLiteral("色相:120、彩度:100、明度:50、"));

    // A colour that no HSB triple gives back exactly survives both switches.
    page->SetMode(ColorPage::Mode::Rgb);
    page->Bar(0)->setValue(10);
    page->Bar(1)->setValue(201);
    page->Bar(2)->setValue(77);
    // No bar is moved between the two switches, so a switch by itself must leave the stored colour
    // alone.
    page->SetMode(ColorPage::Mode::Hsb);
    page->SetMode(ColorPage::Mode::Rgb);
    EXPECT_EQ(model.settings.Colors[SecHandColor], (SettingsColor{10, 201, 77}));
    EXPECT_EQ(page->Bar(1)->value(), 201);
    // The step is 15 again, so going back to RGB undoes the 17 that the hue had on this bar.
    EXPECT_EQ(page->Bar(0)->pageStep(), 15);
}

// Picking has two ways out: releasing the right button puts the old colour back, pressing the left
// one takes the pixel. Until then the page shows the pixel, but the settings keep their value.
TEST_F(LookPagesTest, PickShowsThePixelAndRightButtonPutsTheColourBack) {
    auto page = Make<ColorPage>();
    page->SelectEntry(Color);
    // A value other than 0, so that the last check can tell that taking a colour reset it.
    model.settings.BackBitmap = 2;
    const SettingsColor before = model.settings.Colors[Color];
    QColor under(1, 2, 3);
    // The lambda holds the variable by reference, so assigning to it later changes what the page
    // picks next. The real screen is not read.
    page->SetPixelSource([&](QPoint) { return under; });
    // The position is fixed because the pixel source above ignores it. A move carries no button.
    auto send = [&](QEvent::Type type, Qt::MouseButton button) {
        QMouseEvent e(type, QPointF(5, 5), QPointF(5, 5), button, button == Qt::NoButton ? Qt::NoButton : button,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(page.get(), &e);
    };
    page->PickButton()->click();
    EXPECT_TRUE(page->Picking());
    EXPECT_EQ(page->PickButton()->text(), QStringLiteral("左クリックで取り込み。右クリックで中断"));
    send(QEvent::MouseMove, Qt::NoButton);
    EXPECT_EQ(page->Rgb(), (RgbValue{1, 2, 3}));                // shown live
    EXPECT_EQ(model.settings.Colors[Color], before);             // not yet taken
    send(QEvent::MouseButtonPress, Qt::RightButton);
    // The right press alone does not end the picking; its release does.
    EXPECT_TRUE(page->Picking());
    send(QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_FALSE(page->Picking());
    EXPECT_EQ(page->Rgb(), (RgbValue{before.r, before.g, before.b}));
    EXPECT_EQ(model.settings.Colors[Color], before);
    EXPECT_EQ(page->PickButton()->text(), QStringLiteral("色を拾ってくる(&U)..."));

    // A left press takes the colour; for the background it replaces the picture.
    page->PickButton()->click();
    // Changed after the button click, with no mouse move following, so the press itself has to
    // read the pixel and cannot take an older one.
    under = QColor(40, 50, 60);
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_FALSE(page->Picking());
    EXPECT_EQ(model.settings.Colors[Color], (SettingsColor{40, 50, 60}));
    EXPECT_EQ(model.settings.BackBitmap, 0);
}

// Which font controls are enabled depends on the chosen entry: message text has a size but no
// bold, timer text the reverse, and the day text has italic but no underline.
TEST_F(LookPagesTest, FontControlsFollowTheGroupAndShowTheInstalledFace) {
    auto page = Make<ColorPage>();
    page->SelectEntry(MesTextColor);
    EXPECT_FALSE(page->BoldBox()->isEnabled());
    EXPECT_TRUE(page->SizeBox()->isEnabled());
    page->SelectEntry(TimTextColor);
    EXPECT_TRUE(page->BoldBox()->isEnabled());
    EXPECT_FALSE(page->SizeBox()->isEnabled());
    page->BoldBox()->click();
    // Bit 0 of the font type is bold.
    EXPECT_EQ(model.settings.TimerFontType & 1, 1);
    page->SelectEntry(DayInfoTextColor);
    EXPECT_TRUE(page->ItalicBox()->isEnabled());
    EXPECT_FALSE(page->UnderlineBox()->isEnabled());

    // The stored face name is shown as the installed font it maps to and is
    // kept as it is until another face is chosen.
    page->SelectEntry(DigColor);
    ASSERT_GT(page->FaceList()->count(), 0);
    EXPECT_NE(page->FaceList()->currentText(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_FALSE(page->FaceList()->currentText().isEmpty());
    // Changing the size must store the size alone. If the page also wrote the shown face, the
    // stored name would be lost without the user having chosen another.
    page->SizeBox()->setValue(24);
    EXPECT_EQ(model.settings.FontSize, 24);
    EXPECT_EQ(model.settings.FontName, QStringLiteral("ＭＳ Ｐゴシック"));

    // Faces with Japanese glyphs come first, each face once.
    const QStringList faces = FontFaces(false);
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    ASSERT_FALSE(japanese.isEmpty());
    // Turns true at the first face without Japanese glyphs and stays so. In the order Japanese,
    // western, Japanese, the third face would fail.
    bool westernSeen = false;
    for (const QString& f : faces) {
        const bool jp = japanese.contains(f);
        EXPECT_FALSE(jp && westernSeen) << f.toStdString();
        westernSeen |= !jp;
        EXPECT_EQ(faces.count(f), 1) << f.toStdString();
    }
    ASSERT_GT(faces.size(), 1);
    // The new face has to differ from the current one, or the list would signal no change. With at
    // least two faces, each listed once, the first will do when the last is current.
    const QString other = faces.last() != page->FaceList()->currentText() ? faces.last() : faces.first();
    page->FaceList()->setCurrentText(other);
    EXPECT_EQ(model.settings.FontName, other);
}

// Records the commands a tool window receives.
class RecordingWindow : public QWidget, public CommandTarget {
public:
    // Command ids in the order they arrived. The second argument of a command is not kept.
    std::vector<int> got;
    void Command(int id, qint64) override { got.push_back(id); }
};

// Each entry belongs to a group with its own window, and a change must send that window one colour
// command and one font command, and nothing to the other three.
TEST_F(LookPagesTest, ColourAndFontChangesReachTheOpenWindowOfTheirGroup) {
    RecordingWindow timer, calendar, day, world;
    ctx.windows.timerWindow = &timer;
    ctx.windows.calendar = &calendar;
    ctx.windows.dayCalendar = &day;
    ctx.windows.worldClock = &world;
    // The command numbers are written out and not taken from the program's constants, so
    // renumbering a command there fails here.
    const struct {
        int entry;
        RecordingWindow* window;
        int colourCommand, fontCommand;
    } cases[] = {
        {TimWinColorS, &timer, 1003, 1002},
        {CalMarkSunBkColor, &calendar, 2102, 2106},
        {DayInfoTextSatColor, &day, 5102, 5101},
        {ZoneProgFgColor, &world, 3102, 3101},
    };
    auto page = Make<ColorPage>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Emptied for each row, so that what an earlier group received is not counted again.
        for (auto& w : {&timer, &calendar, &day, &world}) w->got.clear();
        page->SelectEntry(c.entry);
        // Moved to a value it does not hold yet, since an unchanged bar would send nothing.
        page->Bar(1)->setValue(page->Bar(1)->value() == 7 ? 8 : 7);
        page->ItalicBox()->click();
        // Lets queued events run first, so a command that was posted and not sent directly is also
        // seen.
        QCoreApplication::processEvents();
        // The whole list is compared, so a repeated command or the wrong order fails too.
        EXPECT_EQ(c.window->got, (std::vector<int>{c.colourCommand, c.fontCommand}));
        for (auto& w : {&timer, &calendar, &day, &world})
            if (w != c.window) {
                EXPECT_TRUE(w->got.empty());
            }
    }
}

TEST_F(LookPagesTest, CancelPutsTheWorldClockFontBack) {
    // The world clock's font is not in the settings record the dialog restores.
    const QString face = model.zones.FontZoneName;
    // Two pages are opened and closed within one session. Cancel must go back to the state before
    // the first; the second page already found a size of 30 when it opened. Both pages are gone
    // when the hooks run, so the hooks must not depend on them.
    for (int opening = 0; opening < 2; ++opening) {
        auto page = Make<ColorPage>();
        page->SelectEntry(ZoneTextColor);
        page->SizeBox()->setValue(30 + opening);
        page->ItalicBox()->click();
    }
    // Changed behind the pages' backs, so the hooks have a name to put back as well as a size.
    model.zones.FontZoneName = QStringLiteral("Other");
    for (auto& hook : session.onReject) hook();
    EXPECT_EQ(model.zones.FontZoneSize, ZoneList().FontZoneSize);
    EXPECT_EQ(model.zones.FontZoneName, face);
}

TEST_F(LookPagesTest, NonePositionClearsMarkAndNumeralBits) {
    // Every mark bit and all twelve numeral bits are set, so a bit that is wrongly cleared will
    // show.
    model.settings.ScaleDisp = 0xFFFFFF;
    model.settings.HardNumber = 0x00000FFF;
    auto page = Make<ShowPage>();
    QComboBox* three = page->PositionList(3);
    // The entries are 0 for none, 1 for a mark and 2 for the numeral.
    EXPECT_EQ(three->currentIndex(), 2);  // the numeral shows where both are set
    EXPECT_EQ(three->itemText(2), QStringLiteral(" 3"));
    three->setCurrentIndex(0);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it to stand in for the click.
    emit three->activated(0);
    // Position 3 is bit 3, value 8, in both fields.
    EXPECT_EQ(model.settings.ScaleDisp & 8, 0);
    EXPECT_EQ(model.settings.HardNumber & 8, 0);
    // Putting bit 3 back gives the starting value, so no other position was touched.
    EXPECT_EQ(model.settings.ScaleDisp | 8, 0xFFFFFF);

    page->MarksButton()->click();  // the lists follow a bulk change
    EXPECT_EQ(page->PositionList(3)->currentIndex(), 1);
    EXPECT_EQ(page->PositionList(0)->currentIndex(), 1);
}

TEST_F(LookPagesTest, HandShapeAndLengthsRepaintTheFace) {
    auto page = Make<ShowPage>();
    const QImage before = Face();
    QComboBox* shapes = page->ShapeList(0);
    shapes->setCurrentIndex(3);
    emit shapes->activated(3);
    EXPECT_EQ(model.settings.HardHourStyle, 3);
    EXPECT_NE(Face(), before);

    // The back length goes first because it sets the lowest front length allowed: with 4 behind, a
    // front of 1 is raised to 2.
    page->HandSpin(0, HandPart::Back)->setValue(4);
    page->HandSpin(0, HandPart::Front)->setValue(1);
    EXPECT_EQ(model.settings.HardHourLongF, 2);
    EXPECT_EQ(page->HandSpin(0, HandPart::Front)->value(), 2);

    page->DialButton(2)->click();
    EXPECT_EQ(model.settings.Style, 2);
    // The ellipse leaves the corners of the window see-through.
    EXPECT_EQ(qAlpha(Face().pixel(2, 2)), 0);
}

// Laid out at the size it asks for, the display page shows every control of
// its ring whole, inside the page, and none on top of another.
TEST_F(LookPagesTest, TypedHandValuesBelowTheBoundAreRaisedToIt) {
    // Two bounds show in the table. A width is at least 2, and front and back together are at
    // least 6: a back of 4 needs a front of 2, a back of 2 a front of 4, and a front of 10 allows
    // a back down to -4.
    auto page = Make<ShowPage>();
    auto type = [](QSpinBox* spin, const QString& text) {
        // The old text is selected so that the first key replaces it. Return then commits the
        // entry.
        spin->selectAll();
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, c == u'-' ? Qt::Key_Minus : Qt::Key(Qt::Key_0 + c.digitValue()),
                            Qt::NoModifier, QString(c));
            QApplication::sendEvent(spin, &press);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(spin, &enter);
    };
    struct Case {
        int hand;
        HandPart part;
        int back;  // the hand's back length before typing
        const char* typed;
        int want;
    };
    const Case cases[] = {
        {0, HandPart::Width, 3, "1", 2},  {1, HandPart::Width, 3, "1", 2},  {2, HandPart::Width, 3, "0", 2},
        {0, HandPart::Width, 3, "7", 7},  {0, HandPart::Front, 4, "1", 2},  {1, HandPart::Front, 2, "3", 4},
        {2, HandPart::Back, 3, "-9", -4},
    };
    for (const Case& c : cases) {
        // The long front comes first, so that the back length of the row can be set without
        // meeting the bound. It also clears what the last row left behind.
        page->HandSpin(c.hand, HandPart::Front)->setValue(10);
        page->HandSpin(c.hand, HandPart::Back)->setValue(c.back);
        page->HandSpin(c.hand, HandPart::Width)->setValue(10);
        QSpinBox* spin = page->HandSpin(c.hand, c.part);
        type(spin, QString::fromLatin1(c.typed));
        EXPECT_EQ(spin->value(), c.want) << "hand " << c.hand << " typed " << c.typed;
        // The raised value has to reach the settings too, not only the box.
        EXPECT_EQ(HandValue(model.settings, c.hand, c.part), c.want) << "hand " << c.hand << " typed " << c.typed;
    }
}

TEST_F(LookPagesTest, DisplayPageRingControlsLieApartInsideThePage) {
    auto page = Make<ShowPage>();
    // The page is held to its own size hint: at that size everything must fit. Processing events
    // lets the layout settle before positions are read.
    page->resize(page->sizeHint());
    page->show();
    QApplication::processEvents();
    std::vector<QWidget*> ring = {page->MarksButton(), page->DotsButton(), page->NumeralsButton()};
    for (int p = 0; p < 12; ++p) {
        ring.push_back(page->PositionList(p));
        ring.push_back(page->DotBox(p));
    }
    std::vector<QRect> placed;
    for (QWidget* w : ring) {
        EXPECT_TRUE(w->parentWidget()->contentsRect().contains(w->geometry())) << w->toolTip().toStdString();
        // A control may have a maximum size below its hint, so it is only asked to be as large as
        // it is allowed to be.
        const QSize asked = w->sizeHint().boundedTo(w->maximumSize());
        EXPECT_GE(w->width(), asked.width()) << w->toolTip().toStdString();
        EXPECT_GE(w->height(), asked.height()) << w->toolTip().toStdString();
        // Geometry is relative to each control's own parent, so it is mapped to the page before
        // controls are compared with each other.
        placed.push_back(QRect(w->mapTo(page.get(), QPoint(0, 0)), w->size()));
        EXPECT_TRUE(page->rect().contains(placed.back())) << w->toolTip().toStdString();
    }
    // Each pair is tested once. placed and ring share their indices, so a failure can name both
    // controls.
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i].intersects(placed[j])) << ring[i]->toolTip().toStdString() << " / "
                                                          << ring[j]->toolTip().toStdString();
}

TEST_F(LookPagesTest, DateFormatChangesTheSettingsAndTheFace) {
    // Writing the model does not repaint, so the face is painted once to give the comparison a
    // start in format 4.
    model.settings.Date = 4;
    window->PaintNow(true);
    auto page = Make<TextFormatPage>();
    const QString before = window->Painter().DateText();
    const QImage face = Face();
    page->DateList()->setCurrentIndex(3);
    emit page->DateList()->activated(3);
    EXPECT_EQ(model.settings.Date, 3);
    EXPECT_NE(window->Painter().DateText(), before);
    EXPECT_NE(Face(), face);
    // The preview has to begin with the very text the clock draws, so the two cannot drift apart.
    EXPECT_TRUE(page->PreviewText().startsWith(window->Painter().DateText()));

    // Bits 24 to 27 hold the first month of the fiscal year. Cleared to 0, they are shown as
    // April.
    model.settings.ClockOption &= ~0x0F000000;
    auto again = Make<TextFormatPage>();
    EXPECT_EQ(again->FiscalMonthList()->currentText(), QStringLiteral("4月"));
    again->FiscalMonthList()->setCurrentIndex(8);
    emit again->FiscalMonthList()->activated(8);
    // The list counts from 0 and the stored month from 1, so entry 8 is stored as 9.
    EXPECT_EQ((model.settings.ClockOption >> 24) & 0xF, 9);
}

TEST_F(LookPagesTest, OpacitySliderSnapsBackToSixteen) {
    auto page = Make<EffectsPage>();
    QSlider* clockLevel = page->OpacitySlider(TranslucentWindow::Clock);
    // 16 is the lowest level accepted. The slider, the settings and the window must all show it,
    // not the 10 that was asked for.
    clockLevel->setValue(10);
    EXPECT_EQ(clockLevel->value(), 16);
    EXPECT_EQ(model.settings.LayerLevels[LayerWindowLevel], 16);
    EXPECT_EQ(window->NormalOpacity(), 16);

    page->TranslucentBox(TranslucentWindow::Clock)->click();  // off
    EXPECT_EQ(model.settings.LayerWindow & 1, 0);
    EXPECT_FALSE(clockLevel->isEnabled());
    // With translucency off the window is fully opaque, whatever level the slider still shows.
    EXPECT_EQ(window->NormalOpacity(), 255);

    // The animation time is offered only while some window animates.
    model.settings.AnimateWindow = 0;
    auto none = Make<EffectsPage>();
    EXPECT_FALSE(none->TimeSpin()->isEnabled());
    EXPECT_FALSE(none->TestButton()->isEnabled());
    // Box 2 sets bit 2, value 0x4. The calendar alone enables the time but not the test button.
    none->AnimationBox(2)->click();  // カレンダー
    EXPECT_EQ(model.settings.AnimateWindow, 0x4);
    EXPECT_TRUE(none->TimeSpin()->isEnabled());
    EXPECT_FALSE(none->TestButton()->isEnabled());
}

TEST_F(LookPagesTest, AnimationTimesAreTypedWholeAndSelectedWhenStepped) {
    auto page = Make<EffectsPage>();
    auto key = [](QWidget* w, Qt::Key k, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    };
    struct Case {
        QSpinBox* spin;
        // A pointer to the settings field lets one loop check both time boxes, each against its
        // own value.
        std::int16_t AppSettings::*value;
    };
    for (const Case& c : {Case{page->TimeSpin(), &AppSettings::AnimateWindowTime},
                          Case{page->MessageTimeSpin(), &AppSettings::AnimateWindowTime2}}) {
        auto* edit = c.spin->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        c.spin->setValue(200);
        c.spin->selectAll();
        // The text must grow from 5 to 50 to 500. If the box corrected or selected its text after
        // a digit, the next digit would replace it. No Return is sent, so the value counts as it
        // is typed.
        for (const char* digit : {"5", "0", "0"}) key(c.spin, Qt::Key(Qt::Key_0 + digit[0] - '0'), QString::fromLatin1(digit));
        EXPECT_EQ(c.spin->value(), 500);
        EXPECT_EQ(model.settings.*c.value, 500);
        EXPECT_FALSE(edit->hasSelectedText());
        key(c.spin, Qt::Key_Up);
        EXPECT_EQ(model.settings.*c.value, 501);
        // After a step the whole number is selected, so the next digit typed would replace it.
        EXPECT_EQ(edit->selectedText(), QStringLiteral("501"));
    }
}

TEST_F(LookPagesTest, StoredRangeSevenShowsAsUnlimitedUntilMoved) {
    // Bit 0 (moving) is set, and so are bits 8 to 10, giving a range of 7. The slider ends at 5,
    // so 7 is shown there.
    model.settings.Flicker = 0xFFFFFD;
    auto page = Make<FlickerPage>();
    EXPECT_EQ(page->RangeSlider()->value(), 5);
    EXPECT_EQ(page->RangeName()->text(), QStringLiteral("範囲制限なし"));
    EXPECT_EQ(page->FrequencyName()->text(), QStringLiteral("多い"));
    // Opening the page must not write the shown 5 back over the stored 7; only a move of the
    // slider does that.
    EXPECT_EQ(model.settings.Flicker, 0xFFFFFD);
    page->RangeSlider()->setValue(1);
    EXPECT_EQ((model.settings.Flicker >> 8) & 7, 1);
    EXPECT_EQ(page->RangeName()->text(), QStringLiteral("狭い範囲"));

    page->MoveBox()->click();  // off: the range and frequency rest
    EXPECT_EQ(model.settings.Flicker & 1, 0);
    EXPECT_FALSE(page->RangeSlider()->isEnabled());
    EXPECT_FALSE(page->FadeBox()->isEnabled());
    EXPECT_TRUE(page->DialogPlaceBox()->isEnabled());
}

TEST_F(LookPagesTest, FlickerPictureHoldsItsRectanglesAtEveryOpening) {
    // The rectangles sit at random places; over many openings each lands at
    // the far end of its range now and then.
    for (int opening = 0; opening < 40; ++opening) {
        // A new page each time, since the places are chosen anew at each opening.
        auto page = Make<FlickerPage>();
        int rectangles = 0;
        for (const QFrame* f : page->findChildren<QFrame*>()) {
            // QLabel is a QFrame too, so the search also returns labels. Only filled frames with a
            // box shape are the rectangles.
            if (f->frameShape() != QFrame::Box || !f->autoFillBackground()) continue;
            ++rectangles;
            EXPECT_TRUE(f->parentWidget()->rect().contains(f->geometry()))
                << "rectangle at " << f->x() << "," << f->y() << " size " << f->width() << "x" << f->height()
                << " in a picture of " << f->parentWidget()->width() << "x" << f->parentWidget()->height();
        }
        // Without this count, a filter that matched nothing would let the test pass unseen.
        ASSERT_EQ(rectangles, 3);
    }
}

// The page writes to the session's copies and shows the effect in its own sample. The live
// settings, and with them the clock's face, change only when the accept hooks run.
TEST_F(LookPagesTest, ArtSampleShowsTheArtColourAtOnceTheClockOnlyAfterOk) {
    auto page = Make<ArtPage>();
    EXPECT_EQ(ctx.windows.colorArtPage, page.get());
    // isVisibleTo asks whether the sample would be seen if the page were shown. The page never is
    // here, so isVisible() would be false in both states.
    EXPECT_FALSE(page->Sample()->isVisibleTo(page.get()));
    page->ArtBox()->click();
    EXPECT_EQ(session.copies.ColorArt & 1, 1);
    EXPECT_EQ(model.settings.ColorArt, 0);
    EXPECT_TRUE(page->Sample()->isVisibleTo(page.get()));
    // The sample takes its colour from the clock window's generator, not from one of its own.
    const face::ArtColour now = window->Painter().ArtGenerator().Current();
    EXPECT_EQ(page->SampleColour(), now);
    const HsbValue hsb = RgbToHsb({now.red, now.green, now.blue});
    // Red, green and blue come first, then hue, saturation and brightness worked out from the same
    // colour.
    EXPECT_EQ(page->BarValues(), (std::array<int, 6>{now.red, now.green, now.blue, hsb.h, hsb.s, hsb.v}));

    // The clock's own colour art is off: its generator stands still.
    clock.local += 1;
    window->PaintNow(false);
    // Time has moved on by a second, but the live art setting is still off, so the tick finds the
    // same colour.
    page->Command(cmd::ColorArtSecond, 0);
    EXPECT_EQ(page->SampleColour(), now);

    page->StyleList()->setCurrentIndex(1);
    emit page->StyleList()->activated(1);
    EXPECT_EQ(session.copies.ColorArtStyle, 1);
    EXPECT_NE(model.settings.ColorArtStyle, 1);

    // "OK" runs the accept hooks; now the clock's rim shows the colour.
    const QImage before = Face();
    // The hooks have to copy the working values into the live settings and repaint as well, for
    // the face is read straight afterwards.
    for (auto& hook : session.onAccept) hook();
    EXPECT_EQ(model.settings.ColorArt, 1);
    EXPECT_EQ(model.settings.ColorArtStyle, 1);
    EXPECT_NE(Face(), before);
}

TEST_F(LookPagesTest, PagesWithoutAClockWindowAreHarmless) {
    // The window itself lives on in the fixture; only the way the pages find it is cut.
    ctx.mainWindow = nullptr;
    for (int slot : {2, 4, 5, 13, 14, 16}) {
        // Each of these slots must have a factory. The page it returns is owned by the caller.
        SettingsPageFactory make = SettingsPageFactoryFor(slot);
        ASSERT_TRUE(make) << slot;
        std::unique_ptr<SettingsPage> page(make(session, nullptr));
        ASSERT_TRUE(page) << slot;
    }
    auto colours = Make<ColorPage>();
    colours->SelectEntry(CalTextColor);
    colours->Bar(0)->setValue(3);  // no calendar window open
    // With no calendar window to tell, the colour must still be stored.
    EXPECT_EQ(model.settings.Colors[CalTextColor].r, 3);
    auto art = Make<ArtPage>();
    art->ArtBox()->click();
    art->Command(cmd::ColorArtSecond, 0);
    // There is no generator to ask without a clock window, yet the bars and the sample must still
    // agree.
    EXPECT_EQ(art->BarValues()[0], art->SampleColour().red);
}

}  // namespace
