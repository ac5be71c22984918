// The world clock window: rows painted by the window itself from the layout
// and row rules of zone/world_clock_rows, its menu, divider drag, tooltips,
// stored rectangle, style and mouse-approach hiding.
#include "zone/ui/world_clock_window.h"

#include "app/ui/first_placement.h"
#include "app/ui/place_keeper.h"

#include "app/keep_on_monitor.h"
#include "app/ui/clock_cursor.h"
#include "app/ui/dialog_helpers.h"
#include "platform/gui/window_effects.h"
#include "platform/locale_format.h"
#include "zone/ui/day_night_pictures.h"
#include "zone/ui/zone_editor_dialog.h"
#include "zone/ui/zone_now.h"
#include "zone/ui/zone_place_editor.h"
#include "zone/zone_store.h"
#include "zone/zone_time.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QTimer>
#include <QTimerEvent>
#include <QToolTip>

namespace {

// Each channel is cut to its low byte, so QColor gets 0 to 255 whatever the settings hold; index
// is not checked and must be a valid colour slot.
QColor ColorOf(const AppSettings& s, int index) {
    const SettingsColor& c = s.Colors[static_cast<std::size_t>(index)];
    return QColor(c.r & 0xFF, c.g & 0xFF, c.b & 0xFF);
}

// This bit and the next are tested against LayerWindow. This one makes NormalAlpha use the stored
// level; the next makes the window paint its lines in the back colour.
constexpr std::uint32_t kTranslucentBit = 0x80;
constexpr std::uint32_t kSeeThroughBit = 0x100000;
// A bit of AnimateWindow, not of LayerWindow: it turns on the slide at the first show and at
// closing.
constexpr int kAnimateWorldClock = 0x40;

}  // namespace

WorldClockWindow::WorldClockWindow(AppContext& ctx, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), ctx_(ctx), format_(MakeSystemLocaleFormat()) {
    // An accepted close deletes the object, so closeEvent has to ignore the close for as long as
    // the closing slide runs.
    setAttribute(Qt::WA_DeleteOnClose);
    // Without tracking, moves arrive only with a button held, and both the hover cursors and the
    // mouse-approach hiding depend on plain moves.
    setMouseTracking(true);
    setAttribute(Qt::WA_AlwaysShowToolTips);  // the row tips show whichever window is active
    EnsureResources();
    setWindowIcon(ProgramIcon());
    setWindowTitle(QStringLiteral("%1 %2 %3").arg(QStringLiteral("マルボリン"), QStringLiteral("-"),
                                                 QStringLiteral("世界時計")));
    setMinimumSize(180, 60);
    AppSettings& s = ctx_.model.settings;
    ZoneList& z = ctx_.model.zones;
    ctx_.model.systemZones.Ensure();  // the rows' zones
    // Marks the window as open in the settings; closeEvent clears the bit again.
    s.ZoneDisp |= zonedisp::Open;
    if (s.LayerWindow & kSeeThroughBit) WindowEffects::PrepareTranslucentWindow(this);
    ApplyFont();

    // The floors of 100 and 80 go into the model itself, while the 180 below is for the widget
    // only: a stored width of 50 becomes 100 in the model and 180 on screen.
    z.ZoneXSize = std::max<std::int16_t>(z.ZoneXSize, 100);
    z.ZoneYSize = std::max<std::int16_t>(z.ZoneYSize, 80);
    editRow_ = 0;
    setGeometry(z.ZoneXPosi, z.ZoneYPosi, std::max<int>(z.ZoneXSize, 180), z.ZoneYSize);
    // screenAt gives null when the centre lies on no monitor, and then the primary one is used.
    // Only the position is corrected, the size stays.
    if (QScreen* screen = QGuiApplication::screenAt(geometry().center()) ? QGuiApplication::screenAt(geometry().center())
                                                                         : QGuiApplication::primaryScreen())
        move(KeepOnMonitor(geometry(), screen->availableGeometry()));
    PlaceUnplacedWindow(ctx_, unplaced::WorldClock, this);
    // The two callbacks are separate steps: the first copies the rectangle into the model, the
    // second writes the model to the store, and does nothing when there is no store.
    new PlaceKeeper(this, [this] { SaveGeometry(); }, [this] {
        if (ctx_.store) WriteZoneStore(*ctx_.store, ctx_.model.zones, ZoneStoreMode::WindowOnly);
    });

    // A hidden widget gets its resize event only when it is shown, so the first layout has to be
    // asked for here.
    Relayout();
    RefreshRows();
    // With false the window is styled but not shown; showing it is left to whoever made it.
    ApplyStyle(false);
    ApplyLayering();
    // The one-second check of the mouse-approach hiding runs only while the
    // window is hidden by the mouse (StartFadeOut), so a resting world clock
    // wakes the program only at the minute.
}

WorldClockWindow::~WorldClockWindow() {
    // closeEvent clears this pointer before the closing slide, so by now it may name a newer
    // window; only the window's own registration is removed.
    if (ctx_.windows.worldClock == this) ctx_.windows.worldClock = nullptr;
}

QWidget* MakeWorldClockWindow(AppContext& ctx, QWidget* owner) { return new WorldClockWindow(ctx, owner); }

// The stored bit is inverted: set means no frame. The answer also decides whether the divider can
// be dragged and whether paintEvent draws the thin border.
bool WorldClockWindow::SizingFrame() const { return !(ctx_.model.settings.ZoneDisp & zonedisp::NoSizingFrame); }

// The opacity at rest, 0 to 255: the low byte of the zone level while translucency is on,
// otherwise 255. Both fades start from it or end at it.
int WorldClockWindow::NormalAlpha() const {
    const AppSettings& s = ctx_.model.settings;
    return (s.LayerWindow & kTranslucentBit) ? (s.LayerLevels[LayerWindowLevelZone] & 0xFF) : 255;
}

// --- Commands -----------------------------------------------------------------------

void WorldClockWindow::Command(int id, qint64) {
    AppSettings& s = ctx_.model.settings;
    switch (id) {
    case cmd::RaiseAll:
        // Raised from the tray or by a second start: back from the
        // mouse-approach fade at once.
        if (fade_ != Fade::None || countdown_ > 0) {
            // A fully hidden window has fade_ at None and only countdown_ above 0, which is why
            // both are tested. Both timers must stop, or the second one would start a fade-in on a
            // window already back.
            fadeTimer_.stop();
            secondTimer_.stop();
            fade_ = Fade::None;
            countdown_ = 0;
            alpha_ = NormalAlpha();
            WindowEffects::ApplyOpacity(this, alpha_);
            ApplyLayering();
        }
        return;
    case worldclock::Close:
    case worldclock::CloseByEnter: close(); return;
    // Only the bit changes here. If the window is hidden at that moment, timerEvent sees the bit
    // gone and brings it back.
    case worldclock::ToggleMouseHide: s.ZoneDisp ^= zonedisp::MouseHide; return;
    case cmd::MinuteChanged:
        RefreshRows();
        // The place editor run from this window's menu shows the time there too.
        if (auto* editor = findChild<ZonePlaceEditor*>()) editor->RefreshTime();
        return;
    case worldclock::ToggleSizingFrame:
        s.ZoneDisp ^= zonedisp::NoSizingFrame;
        ApplyStyle(true);
        return;
    case worldclock::Edit: EditPlaces(); return;
    // Does not recompute the rows; EditPlaces calls RefreshRows itself afterwards.
    case worldclock::RefreshBias: RefreshComputerBias(ctx_.clock, ctx_.model.systemZones); return;
    case worldclock::Font:
        // Relayout reads the font size from the model, so a new size moves the row boxes as well
        // as changing the letters.
        ApplyFont();
        Relayout();
        update();
        return;
    // paintEvent reads the colours from the settings each time, so a repaint is enough.
    case worldclock::Colors: update(); return;
    case worldclock::Style:
        ApplyStyle(true);
        ApplyLayering();
        return;
    case worldclock::Reset: {
        const ZoneList& z = ctx_.model.zones;
        // Goes back to the rectangle in the model. A width below 180 is still widened by the
        // minimum size set in the constructor: 120 comes out as 180.
        setGeometry(z.ZoneXPosi, z.ZoneYPosi, std::max<int>(z.ZoneXSize, 100), std::max<int>(z.ZoneYSize, 80));
        ApplyStyle(true);
        ApplyLayering();
        return;
    }
    default: return;
    }
}

void WorldClockWindow::EditPlaces() {
    // Also covers an empty list, where row 0 is already past the end.
    if (editRow_ < 0 || editRow_ >= ctx_.model.zones.ZoneNumber) return;
    // Blocks until the dialog is closed. The places change only on OK, but the steps after it run
    // either way.
    RunZoneEditorDialog(ctx_, this, editRow_);
    Command(worldclock::RefreshBias, 0);
    RefreshRows();
}

// --- Rows -------------------------------------------------------------------------------

void WorldClockWindow::RefreshRows() {
    const AppSettings& s = ctx_.model.settings;
    const ZoneList& z = ctx_.model.zones;
    // Read once for all rows, so that two places can't show different minutes when the clock turns
    // over during the loop.
    const std::int64_t t = WorldClockNow(ctx_);
    for (int r = 0; r < kWorldClockRows; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        if (r < static_cast<int>(z.entries.size())) {
            const ZoneEntry& e = z.entries[static_cast<std::size_t>(r)];
            row.entry = true;
            row.name = e.Name;
            row.local = ZoneLocalTime(ctx_.model.systemZones, e, t);
            row.text = WorldRowText(row.local, s.ZoneDisp, *format_, WeekdayAbbreviation(row.local.wDayOfWeek));
            row.minutes = DayMinutes(row.local);
        } else {
            // The reset also clears entry and minutes, which leaves the day bar empty and makes
            // paintEvent skip the picture.
            row = Row{};
            row.name = kEmptyRowName;
            row.text = EmptyRowText(s.ZoneDisp);
        }
    }
    update();
}

// Reads the place from the model rather than from rows_, and accepts any r: outside the list it
// gives the placeholder name.
QString WorldClockWindow::TipTitle(int r) const {
    const ZoneList& z = ctx_.model.zones;
    if (r < 0 || r >= static_cast<int>(z.entries.size())) return kEmptyRowName;
    const ZoneEntry& e = z.entries[static_cast<std::size_t>(r)];
    return e.Name.left(63) + QStringLiteral("  ") +
           UtcOffsetText(e.currentOffset, QStringLiteral("("), QStringLiteral(")"));
}

QString WorldClockWindow::TipText(int r) const {
    const ZoneList& z = ctx_.model.zones;
    if (r < 0 || r >= static_cast<int>(z.entries.size())) return QStringLiteral(" ");
    const ZoneEntry& e = z.entries[static_cast<std::size_t>(r)];
    // The cut to 199 comes after joining, so a long comment shortens the daylight text behind it,
    // or pushes it out altogether.
    return (QStringLiteral("\"%1\"\n").arg(e.Comment) + PlaceDaylightText(ctx_, e, *format_)).left(199);
}

// Only the name boxes count, so a point over the time, bar or picture gives -1. Rows without a
// place are found too; the tip methods have their own answer for those.
int WorldClockWindow::RowUnder(QPoint p) const {
    for (int r = 0; r < kWorldClockRows; ++r)
        if (layout_.rows[static_cast<std::size_t>(r)].name.contains(p)) return r;
    return -1;
}

// --- Look ---------------------------------------------------------------------------------

void WorldClockWindow::ApplyFont() {
    const AppSettings& s = ctx_.model.settings;
    const ZoneList& z = ctx_.model.zones;
    const int quality = (s.LayerWindow & kSeeThroughBit) ? 3 : 0;  // keyed edges stay crisp
    // paintEvent draws with the stored font_, so a changed face, size or style bit shows only
    // after this has run again.
    font_ = DeriveFont(QApplication::font(), z.FontZoneSize, (s.ZoneDisp & zonedisp::Bold) ? 700 : 400,
                       (s.ZoneDisp & zonedisp::Italic) != 0, (s.ZoneDisp & zonedisp::Underline) != 0,
                       z.FontZoneName, 0, quality);
}

// layout_ serves painting, RowUnder and the tooltip's rectangle alike, so it must be rebuilt
// whenever the window size, the divider or the font size changes.
void WorldClockWindow::Relayout() {
    layout_ = LayoutWorldClock(width(), height(), ctx_.model.zones.ZoneLinePosi, ctx_.model.zones.FontZoneSize);
    update();
}

void WorldClockWindow::ApplyStyle(bool show) {
    const AppSettings& s = ctx_.model.settings;
    // Qt hides a visible window when its flags really change. The show() further down brings it
    // back, and isVisible() is already false by the time the style is applied.
    setWindowFlag(Qt::WindowStaysOnTopHint, (s.ZoneDisp & zonedisp::Topmost) != 0);
    const bool animate = (s.AnimateWindow & kAnimateWorldClock) != 0;
    WindowEffects::ApplyToolWindowStyle(this, SizingFrame(), (s.ZoneDisp & zonedisp::TaskbarButton) != 0,
                                        (s.LayerWindow & kTranslucentBit) != 0, NormalAlpha(),
                                        show && !animate && isVisible());
    // closed_ keeps a window that is sliding out from being shown again.
    if (show && !isVisible() && !closed_) this->show();
    update();
}

void WorldClockWindow::ApplyLayering() {
    const AppSettings& s = ctx_.model.settings;
    if (s.LayerWindow & kSeeThroughBit) WindowEffects::PrepareTranslucentWindow(this);
    WindowEffects::ApplyWindowTranslucency(this, static_cast<std::uint32_t>(s.LayerWindow),
                                           WindowEffects::kWorldClockBits, NormalAlpha(),
                                           ColorOf(s, ZoneBackColor));
    // Keeps alpha_ in step with the opacity just applied.
    alpha_ = NormalAlpha();
}

// Draws from the stored rows_ and layout_ and works out no times, so a repaint between minutes
// shows the same rows.
void WorldClockWindow::paintEvent(QPaintEvent*) {
    const AppSettings& s = ctx_.model.settings;
    const QColor back = ColorOf(s, ZoneBackColor);
    const QColor text = ColorOf(s, ZoneTextColor);
    // In see-through mode the lines take the back colour, the one ApplyLayering hands to the
    // translucency call, so they are treated like the row backgrounds.
    const QColor frame = (s.LayerWindow & kSeeThroughBit) ? back : ColorOf(s, ZoneFrameColor);
    const QColor barBack = ColorOf(s, ZoneProgBkColor);
    const QColor barFore = ColorOf(s, ZoneProgFgColor);
    const bool themedBars = (s.ZoneDisp & zonedisp::AnimatedBars) != 0;

    QPainter p(this);
    // The whole window is filled first and the boxes are painted over it; what stays uncovered
    // between them forms the lines.
    WindowEffects::PaintKeyedBackground(p, this, rect(), frame);
    if (!SizingFrame()) {
        p.setPen(text);
        // drawRect with a thin pen reaches one pixel beyond the rectangle's width and height: at
        // 180 wide, the right line must fall on x = 179.
        p.drawRect(rect().adjusted(0, 0, -1, -1));  // the thin border in place of the sizing frame
    }
    p.setFont(font_);
    const QFontMetrics fm(font_);
    for (int r = 0; r < kWorldClockRows; ++r) {
        const WorldRowRects& box = layout_.rows[static_cast<std::size_t>(r)];
        const Row& row = rows_[static_cast<std::size_t>(r)];
        WindowEffects::PaintKeyedBackground(p, this, box.name, back);
        WindowEffects::PaintKeyedBackground(p, this, box.text, back);
        p.setPen(text);
        p.drawText(box.name, Qt::AlignCenter, fm.elidedText(row.name, Qt::ElideRight, box.name.width()));
        p.drawText(box.text, Qt::AlignCenter, fm.elidedText(row.text, Qt::ElideRight, box.text.width()));

        // The day bar.
        if (box.bar.height() > 0 && box.bar.width() > 0) {
            if (themedBars) {
                QStyleOptionProgressBar bar;
                bar.initFrom(this);
                bar.rect = box.bar;
                bar.minimum = 0;
                // The minutes in a day, the same scale as the plain bar below.
                bar.maximum = 1440;
                bar.progress = row.minutes;
                bar.textVisible = false;
                bar.state |= QStyle::State_Horizontal;
                style()->drawControl(QStyle::CE_ProgressBar, &bar, &p, this);
            } else {
                p.fillRect(box.bar, barBack);
                // Multiplies before dividing, in 64 bits so that the product can't overflow, and
                // rounds down: a bar 100 wide at minute 725 gives 72500 / 1440 = 50 pixels. Minute
                // 0 fills nothing.
                const int done = static_cast<int>(static_cast<std::int64_t>(box.bar.width()) * row.minutes / 1440);
                p.fillRect(QRect(box.bar.topLeft(), QSize(done, box.bar.height())), barFore);
            }
        }

        // The day/night picture.
        if (!row.entry) {
            WindowEffects::PaintKeyedBackground(p, this, box.picture, back);
            // Skips the rest of the loop body, so anything to be drawn for rows without a place
            // has to come before this point.
            continue;
        }
        const DayNightPicture pic = DayNightFor(row.minutes, box.picture.width(), box.picture.height());
        p.fillRect(box.picture, QColor(pic.red, pic.green, pic.blue));
        p.save();
        // The offsets from DayNightFor may put part of the picture outside its box. The clip holds
        // it in, and save and restore keep the clip from reaching the next row.
        p.setClipRect(box.picture);
        p.drawImage(box.picture.topLeft() + QPoint(pic.left, pic.top), pic.sun ? SunPicture() : MoonPicture());
        p.restore();
    }
}

void WorldClockWindow::resizeEvent(QResizeEvent*) { Relayout(); }

// --- Mouse and keys ---------------------------------------------------------------------

void WorldClockWindow::mousePressEvent(QMouseEvent* e) {
    // A left press starts one of two drags: the divider if the sizing frame is on and the pointer
    // is near it, otherwise the whole window. mouseMoveEvent follows whichever flag is set.
    if (e->button() != Qt::LeftButton) return;
    const QPoint p = e->position().toPoint();
    if (SizingFrame() && NearDivider(p.x(), ctx_.model.zones.ZoneLinePosi, width())) {
        draggingDivider_ = true;
        return;
    }
    movingWindow_ = true;
    // Measured from the frame's corner because move() places the frame. A press at (500, 300) with
    // the frame at (480, 290) gives (20, 10), and a pointer at (510, 300) then puts the window at
    // (490, 290).
    moveOffset_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
}

void WorldClockWindow::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    ZoneList& z = ctx_.model.zones;
    // Both drags return early, so the cursor choice and the hiding below apply only when nothing
    // is being dragged.
    if (draggingDivider_) {
        z.ZoneLinePosi = DividerFromX(p.x(), width());   // clamped only when the store is read again
        Relayout();
        return;
    }
    if (movingWindow_) {
        move(e->globalPosition().toPoint() - moveOffset_);
        return;
    }
    if (SizingFrame() && NearDivider(p.x(), z.ZoneLinePosi, width())) setCursor(Qt::SplitHCursor);
    else if (RowUnder(p) >= 0) setCursor(Qt::SizeAllCursor);
    else setCursor(ClockCursor());

    // Holding Shift keeps the window in reach of the mouse. The fade_ and countdown_ tests stop a
    // second fade from starting while one runs or the window is still hidden.
    if ((ctx_.model.settings.ZoneDisp & zonedisp::MouseHide) && !(e->modifiers() & Qt::ShiftModifier) &&
        fade_ == Fade::None && countdown_ == 0) {
        const int m = 3 * 5;  // three widths of the sizing border
        // Leaves a rim of 15 pixels where the pointer hides nothing, so the edges can still be
        // grabbed: in a window of 180 x 80, the inner 150 x 50 sets off the fade.
        if (rect().adjusted(m, m, -m, -m).contains(p)) StartFadeOut();
    }
}

void WorldClockWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    if (draggingDivider_) {
        draggingDivider_ = false;
        unsetCursor();
        update();
    }
    movingWindow_ = false;
}

void WorldClockWindow::contextMenuEvent(QContextMenuEvent* e) {
    if (e->reason() == QContextMenuEvent::Keyboard && e->pos().x() < 0) return;
    if (e->pos().x() < 0 || e->pos().y() < 0) return;
    QMenu* menu = MakeMenu();
    QAction* chosen = menu->exec(e->globalPos());
    // A dismissed menu must give a negative number, because 0 is the id of Close.
    const int id = chosen ? chosen->data().toInt() : -1;
    // The id has been copied out, so the menu and its actions can go before a command that may
    // close the window.
    delete menu;
    if (id >= 0) Command(id, 0);
}

QMenu* WorldClockWindow::MakeMenu() {
    const AppSettings& s = ctx_.model.settings;
    auto* menu = new QMenu(this);
    auto add = [menu](const QString& text, int id) {
        QAction* a = menu->addAction(text);
        a->setData(id);
        return a;
    };
    // The list may have become shorter since the last time. With no places the row becomes 0, the
    // test below fails and the menu has no edit entry.
    editRow_ = std::clamp(editRow_, 0, std::max(0, ctx_.model.zones.ZoneNumber - 1));
    if (editRow_ < ctx_.model.zones.ZoneNumber) {
        QAction* edit = add(QStringLiteral("世界時計編集(&E)..."), worldclock::Edit);
        edit->setIcon(ProgramIcon());
        // Greyed while another modal dialog is open, since the editor is modal too.
        edit->setEnabled(!ctx_.model.run.modalDialogOpen);
        menu->setDefaultAction(edit);
        menu->addSeparator();
    }
    QAction* hide = add(QStringLiteral("マウスを近づけると消す(&H)"), worldclock::ToggleMouseHide);
    hide->setCheckable(true);
    hide->setChecked(s.ZoneDisp & zonedisp::MouseHide);
    QAction* frame = add(QStringLiteral("サイズ変更枠(&S)"), worldclock::ToggleSizingFrame);
    frame->setCheckable(true);
    frame->setChecked(!(s.ZoneDisp & zonedisp::NoSizingFrame));
    menu->addSeparator();
    QAction* close = add(QStringLiteral("世界時計を閉じる(&X)"), worldclock::Close);
    // Without the edit entry there is no default yet, so closing takes that role.
    if (!menu->defaultAction()) menu->setDefaultAction(close);
    return menu;
}

void WorldClockWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) Command(worldclock::CloseByEnter, 0);
    else if (e->key() == Qt::Key_Escape) return;
    else QWidget::keyPressEvent(e);
}

bool WorldClockWindow::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const int r = RowUnder(help->pos());
        if (r < 0) {
            // Off the names, a tip still showing from another row is taken down.
            QToolTip::hideText();
            e->ignore();
            return true;
        }
        // The rectangle passed last makes Qt hide the tip once the pointer leaves that row's name.
        QToolTip::showText(help->globalPos(), TipTitle(r) + u'\n' + TipText(r), this,
                           layout_.rows[static_cast<std::size_t>(r)].name);
        return true;
    }
    return QWidget::event(e);
}

// --- Closing ------------------------------------------------------------------------------

void WorldClockWindow::SaveGeometry() {
    ZoneList& z = ctx_.model.zones;
    const QRect g = frameGeometry();
    z.ZoneXPosi = static_cast<std::int16_t>(g.x());
    z.ZoneYPosi = static_cast<std::int16_t>(g.y());
    z.ZoneXSize = static_cast<std::int16_t>(g.width());
    z.ZoneYSize = static_cast<std::int16_t>(g.height());
}

// May run twice for one closing: the first pass saves everything and, if a slide is wanted,
// refuses the close; the timer then closes again and the second pass just accepts.
void WorldClockWindow::closeEvent(QCloseEvent* e) {
    if (closed_) {
        e->accept();
        return;
    }
    closed_ = true;
    // Must come before WriteZoneStore, which writes what the model holds, and before the slide
    // begins.
    SaveGeometry();
    secondTimer_.stop();
    fadeTimer_.stop();
    ctx_.model.settings.ZoneDisp &= ~zonedisp::Open;
    // Unregistered at once rather than on deletion, so the program no longer reaches a window that
    // is sliding out.
    if (ctx_.windows.worldClock == this) ctx_.windows.worldClock = nullptr;
    if (ctx_.store) WriteZoneStore(*ctx_.store, ctx_.model.zones, ZoneStoreMode::WindowOnly);
    const int ms = ctx_.model.settings.AnimateWindowTime;
    if ((ctx_.model.settings.AnimateWindow & kAnimateWorldClock) && isVisible() && ms > 0 &&
        !testAttribute(Qt::WA_DontShowOnScreen)) {
        // Slide up first; the window goes (and is deleted) when the slide is over.
        WindowEffects::AnimateHide(this, WindowEffects::Animation::SlideUp, ms);
        // Waits a little longer than the slide: 200 ms gives 220. With this as context, the call
        // is dropped if the window is destroyed first.
        QTimer::singleShot(ms + 20, this, [this] { close(); });
        // Refusing the close keeps WA_DeleteOnClose from deleting the window in the middle of its
        // slide.
        e->ignore();
        return;
    }
    e->accept();
}

void WorldClockWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // ApplyStyle can hide and show the window again; only the very first show slides.
    if (shownOnce_) return;
    shownOnce_ = true;
    const AppSettings& s = ctx_.model.settings;
    if ((s.AnimateWindow & kAnimateWorldClock) && s.AnimateWindowTime > 0 && !testAttribute(Qt::WA_DontShowOnScreen))
        WindowEffects::AnimateShow(this, WindowEffects::Animation::SlideDown, s.AnimateWindowTime);
}

// --- Mouse-approach hiding ------------------------------------------------------------

void WorldClockWindow::StartFadeOut() {
    // An empty region lets the mouse through from the start of the fade, not just at its end.
    WindowEffects::SetInputRegion(this, QRegion());
    alpha_ = NormalAlpha();
    target_ = ctx_.model.settings.LayerLevels[LayerWindowLevelMouseZoneHide] & 0xFF;
    // Sized for about 180 ms in ticks of 50: from 255 to 0 the step is 70, giving 185, 115, 45 and
    // 0. The minimum of 1 keeps the fade moving when the levels are close or the target is the
    // higher one.
    step_ = std::max(1, (alpha_ - target_) * 50 / 180);
    fade_ = Fade::Out;
    fadeTimer_.start(50, this);
    // Falls by one a second and lets the window return at 1, so it stays away for about two
    // seconds at least. Any value above 0 also means hidden.
    countdown_ = 3;
    secondTimer_.start(1000, this);
}

void WorldClockWindow::StartFadeIn() {
    target_ = NormalAlpha();
    // Starts from the hidden level even if the fade-out has not quite arrived there.
    alpha_ = ctx_.model.settings.LayerLevels[LayerWindowLevelMouseZoneHide] & 0xFF;
    step_ = std::max(1, (target_ - alpha_) * 50 / 180);
    fade_ = Fade::In;
    // The mouse is taken again as the fade-in begins; fade_ being In keeps mouseMoveEvent from
    // hiding the window straight away.
    WindowEffects::ClearInputRegion(this);
    fadeTimer_.start(50, this);
    countdown_ = 0;
    secondTimer_.stop();
}

void WorldClockWindow::timerEvent(QTimerEvent* e) {
    if (e->timerId() == fadeTimer_.timerId()) {
        if (fade_ == Fade::Out) {
            alpha_ -= step_;
            if (alpha_ <= target_) {
                // The last step may overshoot, so the level is set to the target exactly.
                alpha_ = target_;
                fadeTimer_.stop();
                // Only the fade is over: countdown_ is left alone, and the second timer goes on
                // watching for the moment to return.
                fade_ = Fade::None;
            }
        } else if (fade_ == Fade::In) {
            alpha_ += step_;
            if (alpha_ >= target_) {
                alpha_ = target_;
                fadeTimer_.stop();
                fade_ = Fade::None;
                ApplyLayering();   // click-through back as the settings say
            }
        }
        WindowEffects::ApplyOpacity(this, alpha_);
        return;
    }
    if (e->timerId() == secondTimer_.timerId()) {
        // Asks the system directly, because a window that lets the mouse through can't count on
        // events to tell it the keys.
        const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
        // Shift cuts the wait short, so the window comes back at the next tick. Otherwise 3 goes
        // to 2 and then 1, where it stays until a fade-in starts.
        if (countdown_ > 1) countdown_ = shift ? 1 : countdown_ - 1;
        if (countdown_ == 1 && (ctx_.model.settings.ZoneDisp & zonedisp::MouseHide)) {
            // Both sides are in screen coordinates. While the pointer rests over the hidden window
            // this is tried again every second.
            if (!frameGeometry().contains(QCursor::pos()) || shift) StartFadeIn();
        } else if (countdown_ == 1) {
            // Hiding was switched off in the meantime, so the window returns wherever the pointer
            // is.
            StartFadeIn();
        }
        return;
    }
    // Other timers belong to the base class.
    QWidget::timerEvent(e);
}
