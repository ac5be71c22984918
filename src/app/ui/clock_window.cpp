#include "app/ui/clock_window.h"

#include "app/ui/place_keeper.h"

#include "app/tick_schedule.h"

#include "app/command_line.h"
#include "app/keep_on_monitor.h"
#include "app/tooltip_text.h"
#include "app/ui/clock_cursor.h"
#include "app/ui/clock_menu.h"
#include "app/ui/clock_tray.h"
#include "app/ui/dialog_helpers.h"
#include "face/ui/clock_painter.h"
#include "face/ui/face_drawing.h"
#include "platform/gui/input_margin.h"
#include "platform/gui/shared_image.h"
#include "platform/gui/window_effects.h"
#include "platform/system_clock.h"
#include "platform/user_file.h"
#include "store/settings_store.h"

#include <QApplication>
#include <QBitmap>
#include <QBuffer>
#include <QStyle>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QBuffer>
#include <QImageReader>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>

namespace {

// The width of a window's sizing frame on the original desktop; the mouse
// approach counts from this far inside the clock's edges.
constexpr int kFrameWidth = 4;
// Milliseconds between the two halves of a flicker move.
constexpr int kFlickerHalfMs = 50;

// Goes by the last suffix only, in either case: "photo.old.JPG" gives "jpg" and passes. The
// content is not looked at here; a file that does not decode leaves an empty picture in
// LoadBackgroundPicture.
bool IsPictureFile(const QString& path) {
    static const QStringList kTypes = {QStringLiteral("bmp"), QStringLiteral("dib"), QStringLiteral("jpg"),
                                       QStringLiteral("jpeg"), QStringLiteral("tif"), QStringLiteral("png"),
                                       QStringLiteral("gif")};
    return kTypes.contains(QFileInfo(path).suffix().toLower());
}

// Looks at the first URL only, so further files of the same drop are ignored. An empty string
// means there is nothing usable: no mime data, no URLs, or a first URL that is not a local file.
QString FirstLocalFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls() || mime->urls().isEmpty()) return {};
    const QUrl url = mime->urls().first();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

// Computes the flags from the settings without applying them, so that ApplyWindowSettings can
// compare them with the current ones and skip setWindowFlags, which hides the window.
Qt::WindowFlags ClockWindow::WantedFlags() const {
    const AppSettings& s = model_.settings;
    Qt::WindowFlags flags = Qt::FramelessWindowHint;
    flags |= s.NoTaskBarIcon ? Qt::Tool : Qt::Window;
    if (s.Top) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

ClockWindow::ClockWindow(AppContext& ctx)
    : QWidget(nullptr),
      ctx_(ctx),
      model_(ctx.model),
      // Seeded like the program's other draws: the computer's local time.
      flicker_(static_cast<std::uint32_t>(ctx.clock.LocalSeconds())) {
    steadyClock_.start();
    AppSettings& s = model_.settings;
    setWindowFlags(WantedFlags());
    // The stored place and size come before anything makes the X window, so
    // that it is made, and first shown, with them.
    s.xSize = std::max(s.xSize, 25);
    s.ySize = std::max(s.ySize, 25);
    setMaximumSize(kTrackMaxSize);  // the largest face the clock paints
    setGeometry(s.xPosi, s.yPosi, s.xSize, s.ySize);
    setWindowTitle(QStringLiteral("マルボリン"));
    // Its icon is the program's, set once the clock has shown.
    WindowEffects::PrepareTranslucentWindow(this);
    if (s.NoTaskBarIcon) WindowEffects::SetSkipTaskbar(this, true);
    setMouseTracking(true);
    setAttribute(Qt::WA_AlwaysShowToolTips);  // the clock is seldom the active window
    setCursor(ClockCursor());

    inputMargin_ = new InputMargin(this);
    // The shown buffers lie in memory the X server can read them from.
    painter_ = std::make_unique<ClockPainter>(s, &shared_image::Make);
    // Era years of the date line come from the holiday file's eras; the
    // table lives in the model, which a reload of the file refills in place.
    painter_->SetEraTable(&model_.holidays.eras);
    painter_->Resize(size());
    fade_.current = NormalOpacity();
    outputs_ = MakeOutputs();
    ctx_.mainWindow = this;
    // The places are stored a moment after each move, not only at the exit.
    placeKeeper_ = new PlaceKeeper(this, nullptr, [this] {
        const AppSettings& st = model_.settings;
        const QRect place(st.xPosi, st.yPosi, st.xSize, st.ySize);
        if (place == storedPlace_ || !ctx_.store) return;
        if (SaveWindowPlaces(*ctx_.store, st)) storedPlace_ = place;
    });
    storedPlace_ = QRect(s.xPosi, s.yPosi, s.xSize, s.ySize);
    LoadBackgroundPicture();
    UpdateTooltip();
}

ClockWindow::~ClockWindow() {
    // Clears the pointer only if it still names this window, so a window that has registered since
    // then stays registered.
    if (ctx_.mainWindow == this) ctx_.mainWindow = nullptr;
}

// The opacity outside any fade, from 0 to 255. Bit 0 of LayerWindow switches it on: with the bit
// set and a level of 200 the result is 200, with the bit clear it is 255, fully opaque.
int ClockWindow::NormalOpacity() const {
    const AppSettings& s = model_.settings;
    return (s.LayerWindow & 1) ? (s.LayerLevels[LayerWindowLevel] & 0xFF) : 255;
}

bool ClockWindow::MovingAllowed() const { return model_.settings.ClockPosiFix != 1 && model_.settings.Style != 0; }

PaintOutputs ClockWindow::MakeOutputs() {
    PaintOutputs o;
    ToolWindows& w = ctx_.windows;
    o.minuteChanged = [&w] {
        PostCommand(w.alarmDialog, cmd::MinuteChanged);
        PostCommand(w.adjustPage, cmd::MinuteChanged);
        PostCommand(w.worldClock, cmd::MinuteChanged);
    };
    o.reopenCalendars = [this] {
        const AppSettings& s = model_.settings;
        if (s.Calendar && !ctx_.windows.calendar) PostCommand(this, cmd::Calendar);
        if ((s.DayInfo.DayInfoSetting & 1) && !ctx_.windows.dayCalendar) PostCommand(this, cmd::DayCalendar);
    };
    o.reopenWorldClock = [this] {
        if ((model_.settings.ZoneDisp & 1) && !ctx_.windows.worldClock) PostCommand(this, cmd::WorldClock);
    };
    o.dayChanged = [&w] {
        for (QWidget* t : {w.calendar.data(), w.dayCalendar.data()}) {
            if (!t) continue;
            PostCommand(t, t == w.calendar ? cmd::DayChanged : cmd::DayCalendarDayChanged);
            t->update();
        }
    };
    o.secondChanged = [&w] {
        PostCommand(w.calendar, cmd::SecondChanged);
        PostCommand(w.dayCalendar, cmd::SecondChanged);
        PostCommand(w.colorArtPage, cmd::ColorArtSecond);
        PostCommand(w.aboutPage, cmd::AboutSecond);
    };
    o.alarmsChecked = [this] {
        // The next alarm is looked for (among all alarms) only when the
        // tooltip is next shown or read, not after every minute's check.
        tooltipStale_ = true;
        SendCommand(ctx_.windows.calendar, cmd::AlarmMarks);  // the day tooltips recount the alarms
    };
    o.alarmsRecalculated = [this] {
        if (((model_.settings.CalDisp >> 16) & 0xF) == 2) PostCommand(ctx_.windows.calendar, cmd::AlarmMarks);
    };
    return o;
}

// --- Paint -------------------------------------------------------------------

void ClockWindow::PaintNow(bool full) {
    // The painter's image must match the window before painting. A mismatch is treated like a full
    // paint further down, since the regions and the whole window content change with it.
    const bool resized = painter_->Image().size() != size();
    if (resized) painter_->Resize(size());
    if (full) painter_->Invalidate();
    // The changes found here are kept until FinishPaint, so the face is already painted and the
    // regions updated when the follow-up work and its callbacks run.
    const PaintChanges changes = BeginPaint(model_, ctx_.clock.LocalSeconds());
    const bool changed = painter_->Paint(model_.clock.ClockTime);
    if (full || resized) UpdateRegions();
    FinishPaint(model_, changes, ctx_.hooks, outputs_);
    if (full || resized) {
        upload_.CheckScaleAgain();
        imageFresh_ = true;
        update();
    } else if (changed) {
        // Only what the face changed goes to the window: straight to the X
        // server where it can, else painted right away (a posted update
        // would wake the event loop a second time for each second shown).
        if (isVisible() && upload_.Put(painter_->Image(), painter_->ChangedRegion())) return;
        imageFresh_ = true;
        if (isVisible()) repaint(painter_->ChangedRegion());
        else update(painter_->ChangedRegion());
    }
}

void ClockWindow::paintEvent(QPaintEvent* e) {
    // A paint the tick did not ask for (the window was exposed or resized)
    // is a full redraw. It runs right after this event rather than inside
    // it: the paint's steps may open windows or ask the user a question.
    if (!imageFresh_)
        QMetaObject::invokeMethod(this, [this] { PaintNow(true); }, Qt::QueuedConnection);
    imageFresh_ = false;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QImage& image = painter_->Image();
    for (const QRect& r : e->region()) {
        const QRect part = r & image.rect();
        if (!part.isEmpty()) face::DrawImageInBands(p, part.topLeft(), image, part);
    }
    if (!painted_) {
        painted_ = true;
        emit firstPainted();
        // The tray follows the first frame: asking the desktop for a tray
        // takes round trips to the X server and the session bus.
        QMetaObject::invokeMethod(this, [this] { SyncTray(); }, Qt::QueuedConnection);
    }
}

void ClockWindow::UpdateRegions() {
    // What the dial covers: every pixel the face painted. Without a
    // compositor this is the window's visible shape, so the desktop shows
    // around the dial.
    const QImage& image = painter_->Image();
    QRegion shape;
    // The flags ask for a plain threshold. Dithering would turn half-transparent pixels into a
    // speckled window shape.
    if (!image.isNull())
        shape = QRegion(QBitmap::fromImage(image.createAlphaMask(Qt::ThresholdAlphaDither | Qt::AvoidDither)));
    const QRegion hit = painter_->HitRegion();
    // Reshaping is skipped when both regions are as before. Code that needs the shape applied
    // again for another reason must therefore call ApplyShape itself, as OnCompositorChanged does.
    if (shape == shapeRegion_ && hit == hitRegion_) return;
    shapeRegion_ = shape;
    hitRegion_ = hit;
    ApplyShape();
}

void ClockWindow::ApplyShape() {
    // Before the native window exists there is nothing to shape. The regions stay stored, and
    // showEvent calls this again.
    if (!testAttribute(Qt::WA_WState_Created)) return;
    // Before the first painted shape is known the hit region stands in for it, so the window is
    // not cut to nothing.
    WindowEffects::ApplySeeThroughShape(this, shapeRegion_.isEmpty() ? hitRegion_ : shapeRegion_);
    // While clicks pass through, the empty input region set by SetClickThrough must stay; writing
    // the hit region here would make a faded clock catch the mouse again.
    if (!clickThrough_) WindowEffects::SetInputRegion(this, hitRegion_);
    UpdateInputMargin();
}

void ClockWindow::UpdateInputMargin() {
    // Cut to its dial, the window gets no clicks beside it; the margin takes
    // those of the hit region's rim outside the dial.
    const bool cut = !shapeRegion_.isEmpty() && !WindowEffects::CompositorRunning();
    // The margin is the hit region less the visible dial. In the other cases, with a compositor,
    // with no shape yet or with clicks passing through, it gets an empty region, which takes back
    // what an earlier call set.
    inputMargin_->SetRegion(cut && !clickThrough_ ? hitRegion_ - shapeRegion_ : QRegion());
}

void ClockWindow::ApplyClockLayering() { WindowEffects::ApplyOpacity(this, fade_.current); }

// The flag is set before UpdateInputMargin, which reads it: the margin has to let clicks through
// together with the window.
void ClockWindow::SetClickThrough(bool all) {
    clickThrough_ = all;
    if (all) WindowEffects::SetInputRegion(this, QRegion());
    else WindowEffects::SetInputRegion(this, hitRegion_);
    UpdateInputMargin();
}

void ClockWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The smallest size the window manager may give the clock; the clock's
    // own sizes (a stored 25 x 25, the edge drags) keep their rules.
    if (QWindow* h = windowHandle()) h->setMinimumSize(kTrackMinSize);
    PaintNow(true);
    ApplyShape();
    ApplyClockLayering();
    if (!tick_.isActive()) StartTicking();
    SyncFlickerCadence();
    // The tray icon follows the first frame (see paintEvent): a call queued
    // here would run before the window's first expose is handled, and hold
    // the frame back. A window that is never exposed (off every screen)
    // still gets its tray a moment later.
    if (painted_) QMetaObject::invokeMethod(this, [this] { SyncTray(); }, Qt::QueuedConnection);
    else QTimer::singleShot(1000, this, [this] { SyncTray(); });
}

// The size goes into the settings at once, so a drag of an edge is already stored when it ends.
// The hit region is refreshed here, while shapeRegion_ still describes the old size until PaintNow
// runs.
void ClockWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    model_.settings.xSize = width();
    model_.settings.ySize = height();
    painter_->Resize(size());
    hitRegion_ = painter_->HitRegion();
    ApplyShape();  // the painted shape follows with the next paint
}

void ClockWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // A place the window manager chose for the new window is not the user's.
    if (placeKeeper_ && !placeKeeper_->Trusted()) return;
    // The stored place is the home position: where the clock is, less what
    // the flicker has moved it since start-up or the last drag.
    model_.settings.xPosi = flicker_.HomeX(x());
    model_.settings.yPosi = flicker_.HomeY(y());
}

void ClockWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) {
        ApplyClockLayering();
        ForgetDialogBackground();
        update();
    }
}

// --- Tick and timers -----------------------------------------------------------

void ClockWindow::Tick() {
    if (colorDepth_ < 0 && screen()) colorDepth_ = screen()->depth();
    ReturnAfterHiding();
    SyncFlickerCadence();
    PaintNow(false);
    if (tray_) tray_->RefreshTooltip();
    // A panel started after the clock gets its entry within a minute.
    else if (model_.settings.TrayIcon && ++trayProbe_ >= 60 && !shutDown_) {
        trayProbe_ = 0;
        SyncTray();
    }
    RunState& run = model_.run;
    if (run.StartTicks < 11) {
        if (run.StartTicks == 10) {
            // Some desktops put a new window under the others while they
            // start; a few seconds later the topmost windows go on top again.
            if (model_.settings.Top) raise();
            if ((model_.settings.CalDisp & 8) && ctx_.windows.calendar) ctx_.windows.calendar->raise();
            if ((model_.settings.ZoneDisp & 2) && ctx_.windows.worldClock) ctx_.windows.worldClock->raise();
            setAcceptDrops(true);
        }
        ++run.StartTicks;
    }
}

void ClockWindow::timerEvent(QTimerEvent* e) {
    if (e->timerId() == tick_.timerId()) {
        // While this tick runs (it may wait in a dialog of its own), the
        // ticks go on every half second; afterwards the next one is aimed.
        tick_.start(tick_schedule::kHalfSecondMs, Qt::PreciseTimer, this);
        Tick();
        // The flicker's events ride on the tick's wake.
        if (flickerCadence_.TakeDueEvent(steadyClock_.elapsed())) FlickerEvent(face::FlickerTimer::Step);
        // Tick may have led to Shutdown or OnSleep, both of which stop the timer. Aiming it
        // regardless would start it again.
        if (tick_.isActive() && !shutDown_) AimNextTick(false);
    } else if (e->timerId() == flickerHalfTimer_.timerId()) {
        // A QBasicTimer repeats, so this one goes on until FlickerEvent gets stopSecondHalf and
        // stops it.
        FlickerEvent(face::FlickerTimer::SecondHalf);
    } else if (e->timerId() == fadeOut_.timerId() || e->timerId() == fadeIn_.timerId()) {
        // Both fade timers end up in the same step function, so it does not matter which one
        // fired. When FadeTick reports no more steps, both are stopped.
        const bool more = FadeTick(fade_);
        ApplyClockLayering();
        if (!more) {
            fadeOut_.stop();
            fadeIn_.stop();
        }
    } else {
        QWidget::timerEvent(e);
    }
}

// Called for mouse moves that belong to no drag. Holding Shift lets the user reach the clock
// without it fading away.
void ClockWindow::MouseApproach(QPoint globalPos, Qt::KeyboardModifiers mods) {
    const AppSettings& s = model_.settings;
    if (drag_.mode != DragMode::None || s.MouseHide != 1 || (mods & Qt::ShiftModifier)) return;
    if (!ApproachRect(frameGeometry(), kFrameWidth).contains(globalPos)) return;
    // At 8-bit colour the window is hidden outright instead of faded. The counter of 2 is what
    // lets ReturnAfterHiding show it again from a later tick.
    if (colorDepth_ == 8) {
        hide();
        fade_.hiddenCounter = 2;
        return;
    }
    StartFadeOut(s.LayerLevels[LayerWindowLevelMouseHide] & 0xFF, 2, true);
}

// Sets the whole fade state before the timer starts. The fade-in timer is stopped first, because
// both timers drive FadeTick and running together they would take two steps per 50 ms.
void ClockWindow::StartFadeOut(int target, int hiddenCounter, bool clickThrough) {
    if (clickThrough) SetClickThrough(true);
    BeginFadeOut(fade_, NormalOpacity(), target);
    fade_.hiddenCounter = hiddenCounter;
    fadeIn_.stop();
    fadeOut_.start(50, this);
}

void ClockWindow::StartTicking() { AimNextTick(true); }

void ClockWindow::TickNow() {
    if (tick_.isActive()) tick_.start(0, Qt::PreciseTimer, this);
}

// The delay is worked out anew after each tick from the milliseconds of the current second, so a
// late tick does not make the following ones late too. A half-second tick can be asked for by the
// caller or by the state of the model and the hidden counter.
void ClockWindow::AimNextTick(bool halfTickWanted) {
    const int ms = ctx_.clock.LocalTime().wMilliseconds;
    halfTickWanted = halfTickWanted || tick_schedule::HalfTickWanted(model_, fade_.hiddenCounter);
    tick_.start(tick_schedule::DelayToNextTick(ms, halfTickWanted), Qt::PreciseTimer, this);
}

void ClockWindow::SyncFlickerCadence() {
    // The flicker counts its events only while the movement flicker is on
    // (the transparency dip rides on the same events); turned on, it starts
    // within a tick.
    const bool wanted = face::MovementFlickerOn(model_.settings.Flicker) && !shutDown_;
    if (wanted && !flickerCadence_.Running()) flickerCadence_.Start(steadyClock_.elapsed());
    else if (!wanted && flickerCadence_.Running()) flickerCadence_.Stop();
}

void ClockWindow::FlickerEvent(face::FlickerTimer which) {
    face::FlickerContext c;
    c.hiddenCounter = fade_.hiddenCounter;
    c.screen256 = colorDepth_ == 8;
    c.dragging = drag_.mode != DragMode::None;
    // The screen tests count from the primary screen's top-left corner.
    QPoint origin;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        origin = primary->geometry().topLeft();
        c.screenW = primary->geometry().width();
        c.screenH = primary->geometry().height();
    }
    c.x = x() - origin.x();
    c.y = y() - origin.y();
    c.w = width();
    c.h = height();
    if (const QScreen* own = screen()) {
        const QRect area = own->availableGeometry().translated(-origin);
        c.areaX = area.x(), c.areaY = area.y(), c.areaW = area.width(), c.areaH = area.height();
    }
    const face::FlickerOutcome o = flicker_.OnTimer(model_.settings, which, c);
    if (o.stopSecondHalf) flickerHalfTimer_.stop();
    if (o.move) {
        move(QPoint(o.newX, o.newY) + origin);
        WindowEffects::FlushWindowSystem();  // each half of a move shows when it is made
    }
    if (o.startSecondHalf) flickerHalfTimer_.start(kFlickerHalfMs, this);
    if (o.fade) StartFadeOut(o.fadeTarget & 0xFF, o.hiddenCounter, false);
}

void ClockWindow::ReturnAfterHiding() {
    if (fade_.hiddenCounter == 0) return;
    // The mouse and the keyboard matter only to the tick that counts down to
    // the return, and only while the mouse approach hides the clock: each
    // question is a round trip to the X server.
    bool stay = false;
    if (fade_.hiddenCounter <= 2 && model_.settings.MouseHide != 0) {
        const bool onDial = hitRegion_.translated(pos()).contains(QCursor::pos());
        stay = onDial && !(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
    }
    if (!HiddenCounterTick(fade_, stay)) return;
    if (colorDepth_ == 8) {
        show();
        return;
    }
    SetClickThrough(false);
    BeginFadeIn(fade_, NormalOpacity(), model_.settings.LayerLevels[LayerWindowLevelMouseHide] & 0xFF);
    fadeOut_.stop();
    fadeIn_.start(50, this);
}

// --- Mouse -----------------------------------------------------------------------

void ClockWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        // The hook is optional; without one the settings count as not loading. During a load the
        // menu stays shut, so no command can be chosen from it.
        const bool loading = ctx_.hooks.settingsFileLoading && ctx_.hooks.settingsFileLoading();
        if (!loading) ShowMenu(e->globalPosition().toPoint());
        return;
    }
    if (e->button() != Qt::LeftButton || !MovingAllowed()) return;
    drag_ = BeginDrag(e->position().toPoint(), size());
    switch (drag_.mode) {
    case DragMode::Left:
    case DragMode::Right:
        setCursor(Qt::SizeHorCursor);
        // Tells the painter that an edge drag is under way; mouseReleaseEvent takes it back for
        // the same modes.
        painter_->SetEdgeDragging(true);
        break;
    case DragMode::Top:
    case DragMode::Bottom:
        setCursor(Qt::SizeVerCursor);
        painter_->SetEdgeDragging(true);
        break;
    default: break;
    }
}

void ClockWindow::mouseMoveEvent(QMouseEvent* e) {
    const QPoint global = e->globalPosition().toPoint(), local = e->position().toPoint();
    switch (drag_.mode) {
    case DragMode::Left:
    case DragMode::Right:
    case DragMode::Top:
    case DragMode::Bottom: {
        const QRect r = EdgeDragRect(drag_, geometry(), global, local);
        // Setting the geometry only when it differs saves a needless resize and repaint for moves
        // that change nothing.
        if (r != geometry()) setGeometry(r);
        return;
    }
    case DragMode::Pressed:
    case DragMode::Moving:
        if (e->buttons() & Qt::LeftButton) {
            const QPoint to = MoveDrag(drag_, pos(), global);
            if (to != pos()) move(to);
        }
        return;
    case DragMode::None: break;
    }
    if (MovingAllowed()) {
        // With no button drag going on, the cursor shows which edge a press would take hold of.
        // Away from the edges it goes back to the clock's own cursor.
        switch (EdgeAt(local, size())) {
        case DragMode::Left:
        case DragMode::Right: setCursor(Qt::SizeHorCursor); break;
        case DragMode::Top:
        case DragMode::Bottom: setCursor(Qt::SizeVerCursor); break;
        default: setCursor(ClockCursor()); break;
        }
    }
    MouseApproach(global, e->modifiers());
}

void ClockWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || drag_.mode == DragMode::None) return;
    // Has to be read before drag_ is cleared on the next line, which forgets the mode.
    const bool edge = drag_.mode != DragMode::Pressed && drag_.mode != DragMode::Moving;
    drag_ = {};
    setCursor(ClockCursor());
    if (edge) painter_->SetEdgeDragging(false);
    // Where the drag left the clock is its new home.
    flicker_.DragEnded();
    // With the flicker's offset dropped, the real position is the home position and can be stored
    // as it is.
    model_.settings.xPosi = x();
    model_.settings.yPosi = y();
    painter_->Invalidate();
    update();
}

void ClockWindow::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    drag_ = {};
    switch (model_.settings.DlkClick) {
    case 0: NextStyle(); break;
    case 1: CopyDateTime(); break;
    case 2: Command(cmd::TimerDialog, 0); break;
    default: break;
    }
}

// Steps through the styles 1, 2, 3 and back to 1: from 3 the sum 4 % 4 is 0, which becomes 1.
// Style 0 is left out of the round, and MovingAllowed refuses to move a clock that has it.
void ClockWindow::NextStyle() {
    std::int16_t& style = model_.settings.Style;
    style = static_cast<std::int16_t>((style + 1) % 4);
    if (style == 0) style = 1;
    PaintNow(true);
}

void ClockWindow::CopyDateTime() {
    // The text is cut to at most 63 characters.
    const QString text = QStringLiteral("%1 %2").arg(painter_->DateText(), painter_->TimeText()).left(63);
    QGuiApplication::clipboard()->setText(text);
}

// --- Drop ------------------------------------------------------------------------

void ClockWindow::dragEnterEvent(QDragEnterEvent* e) {
    if (!FirstLocalFile(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void ClockWindow::dropEvent(QDropEvent* e) {
    const QString file = FirstLocalFile(e->mimeData());
    e->acceptProposedAction();
    TakeDroppedFile(file);
}

// Changes nothing unless it returns true. The 260 is a limit on the length of the path in
// characters, not on the size of the file.
bool ClockWindow::TakeDroppedFile(const QString& file) {
    if (file.isEmpty() || !IsPictureFile(file) || file.size() > 260) return false;
    model_.settings.BackBitmapFile = file;
    model_.settings.BackBitmap = 2;
    LoadBackgroundPicture();
    painter_->Invalidate();
    update();
    return true;
}

// Hands the painter a null picture when no file is set or reading fails, so a previous background
// does not linger.
void ClockWindow::LoadBackgroundPicture() {
    const QString& file = model_.settings.BackBitmapFile;
    QImage picture;
    if (!file.isEmpty()) {
        // Only a regular file of a sane size; a file that cannot be read leaves no picture.
        const UserFileRead read = ReadUserFile(file);
        QBuffer bytes;
        bytes.setData(read.bytes);
        // QImageReader opens the buffer itself. It detects the format from the bytes, and the auto
        // transform applies an orientation stored in the picture, as cameras write it.
        QImageReader reader(&bytes);
        reader.setAutoTransform(true);
        if (read.ok()) picture = reader.read();
    }
    painter_->SetBackgroundPicture(picture);
}

// --- Tooltip ---------------------------------------------------------------------

void ClockWindow::UpdateTooltip() {
    tooltipStale_ = false;
    TooltipAlarm next;
    if (ctx_.nextAlarm) {
        const NextAlarmText n = ctx_.nextAlarm();
        next = {n.any, n.ringTime, n.zoneTied, n.message, n.action};
    }
    QStringList snoozes;
    if (ctx_.snoozeLines)
        for (const SnoozeLine& l : ctx_.snoozeLines()) snoozes << l.tooltip;
    const TooltipText t = BuildTooltip(model_.run.alarmsPaused, next, model_.settings.AdjustOffset(), snoozes);
    tooltipTitle_ = t.title;
    tooltipBody_ = t.body;
    SetTooltipHtml();
}

void ClockWindow::SetTooltipHtml() {
    // The balloon's title with the information icon before it, once a
    // tooltip has been asked for.
    static QString icon;
    // The icon is static, so it is drawn and encoded once and then reused each time the text
    // changes.
    if (tooltipShown_ && icon.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16).save(&buffer, "PNG");
        icon = png.isEmpty() ? QStringLiteral("")
                             : QStringLiteral("<img src='data:image/png;base64,%1' width='16' height='16'> ")
                                   .arg(QString::fromLatin1(png.toBase64()));
    }
    // Title and text are escaped, so an alarm message with "<" or "&" shows as typed. The line
    // breaks are replaced after the escaping; the other way round the br tags would be shown as
    // text.
    QString html = QStringLiteral("<p style='white-space:pre'>") + icon + QStringLiteral("<b>") +
                   tooltipTitle_.toHtmlEscaped() + QStringLiteral("</b></p><p style='white-space:pre'>") +
                   tooltipBody_.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) + QStringLiteral("</p>");
    setToolTip(html);
}

bool ClockWindow::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        const bool first = !tooltipShown_;
        tooltipShown_ = true;
        // Either makes the text with the balloon's icon, which the first
        // showing adds.
        if (tooltipStale_) UpdateTooltip();
        else if (first) SetTooltipHtml();
    }
    return QWidget::event(e);
}

QString ClockWindow::TooltipTitle() {
    if (tooltipStale_) UpdateTooltip();
    return tooltipTitle_;
}

QString ClockWindow::TooltipBody() {
    if (tooltipStale_) UpdateTooltip();
    return tooltipBody_;
}

// --- Commands --------------------------------------------------------------------

void ClockWindow::Command(int idWord, qint64 param) {
    const int id = idWord & 0xFFFF;
    if (id != cmd::MessageTimer && id != cmd::PauseAlarms) {
        if (auto it = ctx_.commands.find(id); it != ctx_.commands.end()) {
            it->second(param);
            return;
        }
    }
    switch (id) {
    case cmd::Exit: close(); return;
    case cmd::Calendar:
    case cmd::DayCalendar:
    case cmd::WorldClock: ToggleTool(id); return;
    case cmd::MouseHide:
        model_.settings.MouseHide = model_.settings.MouseHide == 1 ? 0 : 1;
        return;
    case cmd::Rebuild: RebuildFromSettings(); return;
    case cmd::SnoozesChanged:
        tooltipStale_ = true;
        if (tray_) {
            tray_->RefreshTooltip();
            tray_->RefreshMenu();
        }
        return;
    case cmd::RaiseAll: RaiseAllWindows(); return;
    case cmd::ClockLookChanged:
        // A settings page changed how the clock looks: opacity, shape or face.
        if (fade_.running == FadeState::None && fade_.hiddenCounter == 0) fade_.current = NormalOpacity();
        ApplyClockLayering();
        PaintNow(true);
        return;
    case cmd::PauseAlarms:
        if (auto it = ctx_.commands.find(id); it != ctx_.commands.end()) {
            it->second(param);
            return;
        }
        model_.run.alarmsPaused = !model_.run.alarmsPaused;
        model_.run.AlarmCheckRequest = 2;
        UpdateTooltip();
        return;
    case cmd::MessageTimer:
        if (auto it = ctx_.commands.find(id); it != ctx_.commands.end()) {
            it->second((qint64((idWord >> 16) & 0xFFFF) << 32) | (param & 0xFFFFFFFF));
            return;
        }
        MessageTimer((idWord >> 16) & 0xFFFF, param);
        return;
    default: return;  // commands of windows that are not built yet
    }
}

void ClockWindow::MessageTimer(int unitFlag, qint64 value) {
    AppSettings& s = model_.settings;
    if (value < 0 || value > kTimerLimit) return;
    if (TimerRunning(s)) {
        bool yes;
        if (ctx_.confirmTimer) {
            yes = ctx_.confirmTimer(this, value, unitFlag);
        } else {
            const QString question = value ? QStringLiteral("タイマーが既に起動しています。\nタイマーを起動しますか？")
                                           : QStringLiteral("タイマーを停止しますか？");
            yes = QMessageBox::question(this, QStringLiteral("マルボリン"), question) == QMessageBox::Yes;
        }
        if (!yes) return;
    }
    // The end time counts from the answer: the question may stay open a while.
    ComputeClockTime(model_.clock, s, ctx_.clock.LocalSeconds());
    ApplyMessageTimer(s, model_.clock.ClockSeconds, unitFlag, value);
    if (ctx_.clearTimerMessage) ctx_.clearTimerMessage();
    update();
}

// An occupied slot means close, an empty one open. The open flag in the settings follows, and it
// is what ShowMenu shows as the check mark and what the reopen callbacks look at.
void ClockWindow::ToggleTool(int id) {
    AppSettings& s = model_.settings;
    ToolWindows& w = ctx_.windows;
    QPointer<QWidget>& slot = id == cmd::Calendar ? w.calendar : id == cmd::DayCalendar ? w.dayCalendar : w.worldClock;
    if (slot) {
        // The slot is emptied before close(), so code that runs during the closing already finds
        // the window gone. The local pointer keeps it reachable for the call.
        QWidget* open = slot;
        slot = nullptr;
        open->close();
        if (id == cmd::Calendar) s.Calendar = 0;
        if (id == cmd::DayCalendar) s.DayInfo.DayInfoSetting &= ~1;
        if (id == cmd::WorldClock) s.ZoneDisp &= ~1;
        return;
    }
    const auto& factory = id == cmd::Calendar      ? ctx_.factories.calendar
                          : id == cmd::DayCalendar ? ctx_.factories.dayCalendar
                                                   : ctx_.factories.worldClock;
    if (!factory) return;
    QWidget* t = factory(this);
    // A missing factory or a null window ends here, before the slot and the settings flag are
    // touched.
    if (!t) return;
    slot = t;
    const bool topmost = id == cmd::Calendar      ? (s.CalDisp & 8) != 0
                         : id == cmd::DayCalendar ? (s.DayInfo.DayInfoSetting & 2) != 0
                                                  : (s.ZoneDisp & 2) != 0;
    // Set before show(), because changing window flags hides a widget that is already visible.
    if (topmost) t->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    t->setAttribute(Qt::WA_ShowWithoutActivating, true);
    t->show();
    t->update();
    if (id == cmd::Calendar) s.Calendar = 1;
    if (id == cmd::DayCalendar) s.DayInfo.DayInfoSetting |= 1;
    if (id == cmd::WorldClock) s.ZoneDisp |= 1;
}

void ClockWindow::ApplyWindowSettings() {
    AppSettings& s = model_.settings;
    const bool wasVisible = isVisible();
    if (windowFlags() != WantedFlags()) setWindowFlags(WantedFlags());  // hides the window
    WindowEffects::SetSkipTaskbar(this, s.NoTaskBarIcon != 0);
    s.xSize = std::max(s.xSize, 25);
    s.ySize = std::max(s.ySize, 25);
    // The clock goes back to its home position; the flicker starts from there.
    flicker_.DragEnded();
    setGeometry(s.xPosi, s.yPosi, s.xSize, s.ySize);
    if (fade_.running == FadeState::None && fade_.hiddenCounter == 0) fade_.current = NormalOpacity();
    ApplyClockLayering();
    painter_->Invalidate();
    if (wasVisible && !isVisible()) show();
    KeepOnScreen();
    PaintNow(true);
    if (isVisible()) SyncTray();
}

// Hiding first makes ApplyWindowSettings see an invisible window and leave it so; the show() near
// the end brings it back with everything applied. Saving comes last, so the adjusted size and
// position are what is stored.
void ClockWindow::RebuildFromSettings() {
    hide();
    LoadBackgroundPicture();
    // An unfinished fade is dropped together with its timers; a timer left running would go on
    // stepping the fresh state.
    fade_ = {};
    fadeIn_.stop();
    fadeOut_.stop();
    ApplyWindowSettings();
    show();
    SaveSettingsNow(false, true);
}

ClockMenuState ClockWindow::MenuState() const {
    ClockMenuState st;
    st.calendar = model_.settings.Calendar & 1;
    st.mouseHide = model_.settings.MouseHide == 1;
    st.alarmsPaused = model_.run.alarmsPaused;
    st.dayCalendar = model_.settings.DayInfo.DayInfoSetting & 1;
    st.worldClock = model_.settings.ZoneDisp & 1;
    st.screenSaver = ctx_.screenSaverConfigured && ctx_.screenSaverConfigured();
    st.anyPlayer = ctx_.anyPlayer && ctx_.anyPlayer();
    st.modalDialogOpen = model_.run.modalDialogOpen;
    st.dpiClass = model_.run.DpiClass;
    if (ctx_.snoozeLines)
        for (const SnoozeLine& l : ctx_.snoozeLines()) st.snoozes.push_back({l.index, l.menu});
    return st;
}

void ClockWindow::ShowMenu(QPoint globalPos) {
    qint64 param = 0;
    const int id = RunClockMenu(this, globalPos, MenuState(), &param);
    if (id >= 0) Command(id, param);
    update();
}

void ClockWindow::keyPressEvent(QKeyEvent* e) {
    // The menu key and Shift+F10 open the menu, at the clock's middle.
    const bool shiftF10 = e->key() == Qt::Key_F10 && (e->modifiers() & Qt::ShiftModifier);
    if ((e->key() == Qt::Key_Menu || shiftF10) && !e->isAutoRepeat()) {
        keyMenuShown_ = true;
        QTimer::singleShot(0, this, [this] { keyMenuShown_ = false; });
        ShowMenu(mapToGlobal(rect().center()));
        return;
    }
    QWidget::keyPressEvent(e);
}

void ClockWindow::contextMenuEvent(QContextMenuEvent* e) {
    // The right button opens the menu on its press; this is the keyboard's
    // way, where the toolkit turns the menu key into it.
    if (e->reason() != QContextMenuEvent::Keyboard || keyMenuShown_) return;
    ShowMenu(mapToGlobal(rect().center()));
}

void ClockWindow::RaiseAllWindows() {
    // A clock faded away by the mouse approach comes back at once and takes
    // clicks again.
    const bool faded = EndFade(fade_, NormalOpacity());
    if (faded || clickThrough_) {
        fadeOut_.stop();
        fadeIn_.stop();
        fade_.current = NormalOpacity();
        SetClickThrough(false);
        ApplyClockLayering();
    }
    // So do the tool windows.
    const ToolWindows& tools = ctx_.windows;
    for (QWidget* t : {tools.calendar.data(), tools.dayCalendar.data(), tools.worldClock.data(), tools.timerWindow.data()})
        SendCommand(t, cmd::RaiseAll);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
        w->raise();
    }
    show();
    raise();
    activateWindow();
}

void ClockWindow::SyncTray() {
    const bool wanted = model_.settings.TrayIcon != 0 && !shutDown_ && ClockTray::Available();
    if (wanted && !tray_) {
        tray_ = new ClockTray(*this, ctx_);
    } else if (!wanted && tray_) {
        delete tray_;
        tray_ = nullptr;
    }
}

// --- Screen, session and shutdown -----------------------------------------------------

void ClockWindow::KeepOnScreen() {
    QScreen* s = QGuiApplication::screenAt(geometry().center());
    if (!s) s = QGuiApplication::primaryScreen();
    if (!s) return;
    const QPoint to = KeepOnMonitor(geometry(), s->geometry());
    if (to != pos()) move(to);
}

// Returns false when there is no store. SaveSettings decides whether and when to call back for a
// tool window; closing one here leaves the open flags in the settings alone, unlike ToggleTool.
bool ClockWindow::SaveSettingsNow(bool closeWindows, bool full) {
    if (!ctx_.store) return false;
    ToolWindows& w = ctx_.windows;
    auto closeOne = [](QPointer<QWidget>& slot) {
        if (QWidget* t = slot) {
            t->close();  // the window records its own geometry as it closes
            slot = nullptr;
        }
    };
    return SaveSettings(*ctx_.store, model_.settings, closeWindows, full, [&](ToolWindow which) {
        switch (which) {
        case ToolWindow::Calendar: closeOne(w.calendar); break;
        case ToolWindow::DayCalendar: closeOne(w.dayCalendar); break;
        case ToolWindow::WorldClock: closeOne(w.worldClock); break;
        case ToolWindow::Timer: closeOne(w.timerWindow); break;
        }
    });
}

void ClockWindow::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    tick_.stop();
    flickerCadence_.Stop();
    flickerHalfTimer_.stop();
    fadeIn_.stop();
    fadeOut_.stop();
    delete tray_;
    tray_ = nullptr;
    if (ctx_.playEventSound) ctx_.playEventSound(2, true);
    if (ctx_.stopPlayers) ctx_.stopPlayers();
    if (model_.run.SaveOnExit) {
        model_.run.SaveOnExit = false;
        SaveSettingsNow(true, false);
    }
    emit shutdownFinished();
}

// Closing always goes through Shutdown; if that has already run, the event is simply accepted.
void ClockWindow::closeEvent(QCloseEvent* e) {
    Shutdown();
    e->accept();
}

// No tick runs until OnResume starts them again. The countdown is set here and once more on
// waking, so it has its full length whichever of the two came last.
void ClockWindow::OnSleep() {
    tick_.stop();
    model_.run.resumeCountdown = 10;
    if (ctx_.playEventSound) ctx_.playEventSound(3, true);
}

void ClockWindow::OnResume() {
    model_.run.resumeCountdown = 10;
    // A wake-up that arrives after Shutdown must not bring the tick back.
    if (!shutDown_) StartTicking();
    model_.run.alarmsPaused = false;
    model_.run.AlarmCheckRequest = 0;
}

void ClockWindow::CatchUpAfterResume() {
    if (shutDown_) return;
    // This paint is the catch-up's own: the resume countdown counts the
    // tick's paints as before.
    const int countdown = model_.run.resumeCountdown;
    PaintNow(true);
    model_.run.resumeCountdown = countdown;
    model_.run.resumedAt = model_.clock.ClockSeconds;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->update();
    if (outputs_.minuteChanged) outputs_.minuteChanged();
    if (outputs_.dayChanged) outputs_.dayChanged();
    // The gate of the paint's check, less the resume countdown.
    const bool loading = ctx_.hooks.settingsFileLoading && ctx_.hooks.settingsFileLoading();
    if (model_.run.alarmsPaused || model_.clock.adjusting != 0 || loading || !ctx_.hooks.checkAlarms) return;
    const bool changed = ctx_.hooks.checkAlarms();
    if (ctx_.hooks.findNextAlarm) ctx_.hooks.findNextAlarm();
    if (outputs_.alarmsChecked) outputs_.alarmsChecked();
    if (changed && outputs_.alarmsRecalculated) outputs_.alarmsRecalculated();
}

void ClockWindow::OnDisplayChanged() {
    colorDepth_ = -1;
    KeepOnScreen();
}

void ClockWindow::OnCompositorChanged() {
    // The regions are usually unchanged, in which case UpdateRegions would return early in the
    // paint below. The explicit call applies them for the new compositor state.
    ApplyShape();
    ApplyClockLayering();
    PaintNow(true);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->update();
}

// The order matters: the clock takes up the new zone first, the stored bias is refreshed from it,
// then the alarms are recomputed, and the full paint shows the result.
void ClockWindow::OnTimeChanged() {
    ctx_.clock.ZoneChanged();
    RefreshComputerBias(ctx_.clock, model_.systemZones);
    if (ctx_.recomputeAlarms) ctx_.recomputeAlarms();
    PaintNow(true);
}
