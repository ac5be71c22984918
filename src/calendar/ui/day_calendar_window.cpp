// Day calendar window.
#include "calendar/ui/day_calendar_window.h"

#include "app/ui/first_placement.h"
#include "app/ui/place_keeper.h"
#include "store/settings_store.h"

#include "app/keep_on_monitor.h"
#include "app/ui/app_context.h"
#include "app/ui/clock_cursor.h"
#include "calendar/day_calendar_background.h"
#include "calendar/day_calendar_stepping.h"
#include "calendar/era_table.h"
#include "calendar/ui/day_calendar_paper.h"
#include "calendar/ui/day_calendar_tip.h"
#include "platform/gui/window_effects.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QHelpEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

namespace {

// The first seven bits are tested in DayInfoSetting, while kAnimateDayCalendar belongs to a
// different field, AnimateWindow. kNoSizingFrame is a negative: a set bit means no frame, so code
// that asks for a frame has to negate it.
constexpr std::int32_t kShown = 0x1;
constexpr std::int32_t kTopmost = 0x2;
constexpr std::int32_t kNoSizingFrame = 0x4;
constexpr std::int32_t kTaskbarButton = 0x8;
constexpr std::int32_t kMouseHide = 0x10;
constexpr std::int32_t kItalic = 0x20;
constexpr std::int32_t kReturnToToday = 0x1000;
constexpr std::int32_t kAnimateDayCalendar = 0x80;   // AnimateWindow: slide in and out

// Keeps only the low byte of each stored channel, so QColor gets components in 0..255. The index
// must be a valid position in Colors.
QColor ColorOf(const AppSettings& s, int index) {
    const SettingsColor& c = s.Colors[static_cast<std::size_t>(index)];
    return QColor(c.r & 0xFF, c.g & 0xFF, c.b & 0xFF);
}

// Auto-repeat makes a held arrow go on emitting clicked, so the page keeps stepping day by day.
// Without a focus policy the arrow does not take the keyboard focus when clicked. The parent owns
// the button.
QToolButton* Arrow(QWidget* parent, Qt::ArrowType type, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(type);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(18, 18);
    return b;
}

}  // namespace

DayCalendarWindow::DayCalendarWindow(AppContext& ctx, QWidget* owner) : QWidget(owner), ctx_(ctx) {
    setObjectName(QStringLiteral("DayInfo"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Showing the page does not take the activation from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt does not erase the window before a paint, so each paint has to cover the whole area.
    // PaintDayCalendarPage does this by filling the page first, or by clearing it to transparent
    // pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events must arrive with no button held, because mouseMoveEvent brings up the arrows and
    // starts the mouse-approach fade.
    setMouseTracking(true);
    setCursor(ClockCursor());
    // Transparent pixels are ready before the first show, so that the
    // see-through background can be turned on while the window is open.
    WindowEffects::PrepareTranslucentWindow(this);
    setMinimumSize(kDayCalendarMinWidth, kDayCalendarMinHeight);

    // The spin arrows: the upper one steps back a day, the lower one forward.
    spin_ = new QWidget(this);
    spin_->setObjectName(QStringLiteral("spin"));
    auto* column = new QVBoxLayout(spin_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QToolButton* up = Arrow(spin_, Qt::UpArrow, "spinUp");
    QToolButton* down = Arrow(spin_, Qt::DownArrow, "spinDown");
    column->addWidget(up);
    column->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { Spin(-1); });
    connect(down, &QToolButton::clicked, this, [this] { Spin(1); });
    spin_->hide();
    // Tips show whether or not the page is the active window.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    tip_ = new DayCalendarTip(this);

    AppSettings& s = ctx_.model.settings;
    // Records the page as open in the live settings. closeEvent takes the bit away again, but a
    // window destroyed without a close event leaves it set.
    s.DayInfo.DayInfoSetting |= kShown;
    setWindowTitle(QStringLiteral("%1 %2 %3").arg(QStringLiteral("マルボリン"), QStringLiteral("-"), QStringLiteral("日めくり")));
    setWindowIcon(ProgramIcon());
    // The order from here on matters. The size must be known before ApplyLayout reads it, and
    // shown_ must be set before BuildTexts, which also fills tip_. UpdateShape comes last, as it
    // draws the page from texts, colours, layout and fonts.
    PlaceFromSettings();
    shown_ = Today();
    BuildTexts();
    MakeBackground();
    ApplyLayout();
    // Changing a window flag can make Qt set up the native window anew, so the flag goes in before
    // the style and layering are applied to it.
    if (s.DayInfo.DayInfoSetting & kTopmost) setWindowFlag(Qt::WindowStaysOnTopHint, true);
    ApplyStyle(false);
    fade_.current = NormalOpacity();
    ApplyLayering();
    UpdateShape();
    // A window that is kept off the screen gets no first placement and no keeper. For a window on
    // screen, the keeper's first callback copies the geometry into the live settings and the
    // second writes the places out if there is a store.
    if (!testAttribute(Qt::WA_DontShowOnScreen)) {
        PlaceUnplacedWindow(ctx_, unplaced::DayCalendar, this);
        new PlaceKeeper(this, [this] { StoreGeometry(); }, [this] {
            if (ctx_.store) SaveWindowPlaces(*ctx_.store, ctx_.model.settings);
        });
    }
    ctx_.windows.dayCalendar = this;
    // A monitor that goes away or changes its size must not take the page along.
    auto keep = [this] { KeepOnScreen(); };
    connect(qApp, &QGuiApplication::screenAdded, this, keep);
    connect(qApp, &QGuiApplication::screenRemoved, this, keep);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, keep);
}

// The screen is the one under the window's centre, or the primary one if the centre lies on none;
// with no screen at all the window stays put. The window is moved only if the position really
// changes.
void DayCalendarWindow::KeepOnScreen() {
    QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QPoint to = KeepOnMonitor(geometry(), screen->geometry());
    if (to != pos()) move(to);
}

// closeEvent has already stored the geometry when closing_ is set. This covers a window that is
// deleted without being closed, for instance along with its owner.
DayCalendarWindow::~DayCalendarWindow() {
    if (!closing_) StoreGeometry();
}

// The day comes from the model's clock and not straight from the system time, so the page agrees
// with the time the rest of the program uses.
civil::SystemTime DayCalendarWindow::Today() const { return DayCalendarDate(ctx_.model.clock.ClockTime); }

// isHidden() tells whether the arrows themselves were hidden, so the answer does not depend on the
// page being on screen, as it would with isVisible().
bool DayCalendarWindow::SpinVisible() const { return !spin_->isHidden(); }

// Sizes below the opening minimum are raised in the settings themselves, not just for this window.
// The place is then corrected for the screen under the stored centre, or the primary one; without
// a screen the stored corner is used as it is.
void DayCalendarWindow::PlaceFromSettings() {
    DayCalendarSettings& d = ctx_.model.settings.DayInfo;
    d.DayInfoXSize = std::max<std::int16_t>(d.DayInfoXSize, kDayCalendarOpenMinWidth);
    d.DayInfoYSize = std::max<std::int16_t>(d.DayInfoYSize, kDayCalendarOpenMinHeight);
    const QRect stored(d.DayInfoXPosi, d.DayInfoYPosi, std::max<int>(d.DayInfoXSize, kDayCalendarMinWidth),
                       std::max<int>(d.DayInfoYSize, kDayCalendarMinHeight));
    QScreen* screen = QGuiApplication::screenAt(stored.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QPoint at = screen ? KeepOnMonitor(stored, screen->geometry()) : stored.topLeft();
    setGeometry(QRect(at, stored.size()));
}

// geometry() leaves out the window frame, just as setGeometry() in PlaceFromSettings does, so the
// page does not creep by the frame's width each time it is stored and restored.
void DayCalendarWindow::StoreGeometry() {
    DayCalendarSettings& d = ctx_.model.settings.DayInfo;
    const QRect g = geometry();
    d.DayInfoXPosi = static_cast<std::int16_t>(g.x());
    d.DayInfoYPosi = static_cast<std::int16_t>(g.y());
    d.DayInfoXSize = static_cast<std::int16_t>(g.width());
    d.DayInfoYSize = static_cast<std::int16_t>(g.height());
}

// Refreshes the page's texts and the tooltip together, so that both speak of the same day. It does
// not repaint: the caller follows it with UpdateShape and update.
void DayCalendarWindow::BuildTexts() {
    const AppSettings& s = ctx_.model.settings;
    content_.texts = BuildDayCalendarTexts(shown_, Today(), s.DayInfo.DayInfoSetting, FiscalStartMonth(s.ClockOption),
                                           ctx_.model.holidays);
    content_.dayOfWeek = shown_.wDayOfWeek;
    const DayCalendarTexts& t = content_.texts;
    tip_->SetContents(t.tooltipTitle, t.tooltip, t.tooltipWarning);
}

// A tooltip request is answered here and goes no further, so Qt's own tooltip handling does not
// run. The events that hide the tip still go on to QWidget, which passes them to their handlers.
bool DayCalendarWindow::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ToolTip:
        tip_->ShowAt(static_cast<QHelpEvent*>(e)->globalPos());
        // The tip goes away after 10 seconds. Starting a running timer restarts it, so a new
        // request gives the full time again.
        tipTimer_.start(10000, this);
        return true;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::Hide:
        tip_->hide();
        tipTimer_.stop();
        break;
    default: break;
    }
    return QWidget::event(e);
}

// Reads the text colours as well as the background, so a change to either needs this call. The
// brush is made even for a see-through page, where painting ignores it and clears the page
// instead.
void DayCalendarWindow::MakeBackground() {
    const AppSettings& s = ctx_.model.settings;
    DayCalendarColors& c = content_.colors;
    c.back = ColorOf(s, DayInfoBackColor);
    c.text = ColorOf(s, DayInfoTextColor);
    c.weekday = ColorOf(s, DayInfoTextDayColor);
    c.sunday = ColorOf(s, DayInfoTextSunColor);
    c.saturday = ColorOf(s, DayInfoTextSatColor);
    const int pattern = DayCalendarBackground(s.DayInfo.DayInfoBackBitmap, s.LayerWindow);
    content_.background = DayCalendarBackgroundBrush(pattern, c.back);
    content_.clearBackground = (s.LayerWindow & kLayerDaySeeThrough) != 0;
}

// The fonts are derived from the heights in the layout, so the layout must be computed first. This
// has to run again after a change of size, face or italics.
void DayCalendarWindow::ApplyLayout() {
    layout_ = LayoutDayCalendar(width(), height());
    const DayCalendarSettings& d = ctx_.model.settings.DayInfo;
    fonts_ = MakeDayCalendarFonts(layout_, d.FontDayInfoName, d.DayInfoSetting & kItalic);
    spin_->setGeometry(layout_.spin.x, layout_.spin.y, layout_.spin.w, layout_.spin.h);
}

// The opacity at rest, 0..255, towards which a fade-in returns. With a stored level of 200 the
// result is 200 if the translucent bit is set and 255 if it is not.
int DayCalendarWindow::NormalOpacity() const {
    const AppSettings& s = ctx_.model.settings;
    return (s.LayerWindow & kLayerDayTranslucent) ? (s.LayerLevels[LayerWindowLevelDayInfo] & 0xFF) : 255;
}

void DayCalendarWindow::ApplyStyle(bool show) {
    const AppSettings& s = ctx_.model.settings;
    const std::int32_t bits = s.DayInfo.DayInfoSetting;
    WindowEffects::ApplyToolWindowStyle(this, !(bits & kNoSizingFrame), bits & kTaskbarButton,
                                        s.LayerWindow & kLayerDayTranslucent, NormalOpacity(), show);
}

// Uses the resting opacity and not the momentary one in fade_, so calling it in the middle of a
// fade would make the page jump. Contrast ApplyFadeOpacity, which sends only the current fade
// level.
void DayCalendarWindow::ApplyLayering() {
    const AppSettings& s = ctx_.model.settings;
    WindowEffects::ApplyWindowTranslucency(this, static_cast<std::uint32_t>(s.LayerWindow), WindowEffects::kDayCalendarBits,
                                           NormalOpacity(), ColorOf(s, DayInfoBackColor));
}

void DayCalendarWindow::ApplyFadeOpacity() { WindowEffects::ApplyOpacity(this, fade_.current); }

// A step by the user shows the arrows and restarts their countdowns; an automatic change of day
// leaves both alone. The texts are built before UpdateShape, because the shape is cut from the
// drawn page.
void DayCalendarWindow::ShowDay(const civil::SystemTime& day, bool byUser) {
    shown_ = day;
    BuildTexts();
    if (byUser) {
        countdowns_.DayChanged();
        spin_->show();
    }
    UpdateShape();
    update();
}

void DayCalendarWindow::UpdateShape() {
    // Without a compositor a see-through background cannot be shown by
    // transparent pixels: the window is cut to what the page draws instead.
    if (!content_.clearBackground || WindowEffects::CompositorRunning()) {
        // Takes off a mask left from an earlier see-through state, which would otherwise go on
        // cutting the window.
        if (shaped_) clearMask();
        shaped_ = false;
        return;
    }
    // The page is drawn into a transparent image, and the alpha of the result becomes the window's
    // region. With the background cleared, it is the text that leaves pixels in it.
    QImage page(size(), QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);
    {
        QPainter p(&page);
        Render(p);
    }
    WindowEffects::ApplySeeThroughShape(this, QRegion(QBitmap::fromImage(page.createAlphaMask())));
    shaped_ = true;
}

void DayCalendarWindow::Spin(int delta) { ShowDay(StepDayCalendarDays(shown_, delta), true); }

void DayCalendarWindow::Wheel(int delta, bool ctrl) {
    // A purely sideways scroll has a vertical delta of 0. Without this check it would count as a
    // user step, showing the arrows and restarting the countdowns.
    if (delta == 0) return;
    ShowDay(StepDayCalendarWheel(shown_, delta, ctrl), true);
}

// The common entry for the menu, the double click and the program's notices. Since bits refers to
// the live settings, a toggle here is at once seen by the mouse and timer handlers.
void DayCalendarWindow::Command(int id, qint64) {
    AppSettings& s = ctx_.model.settings;
    std::int32_t& bits = s.DayInfo.DayInfoSetting;
    switch (id) {
    case cmd::RaiseAll:
        // Raised from the tray or by a second start: back from the
        // mouse-approach fade at once.
        if (EndFade(fade_, NormalOpacity())) {
            fadeOut_.stop();
            fadeIn_.stop();
            ApplyFadeOpacity();
            ApplyLayering();
        }
        return;
    case 0:
    case daycmd::Close:
        if ((s.AnimateWindow & kAnimateDayCalendar) && isVisible() && !testAttribute(Qt::WA_DontShowOnScreen)) {
            // Slides away first; the window closes when the slide is over.
            StoreGeometry();
            // A stored time of 0 becomes 1 ms. The close waits 20 ms longer than the slide, so a
            // slide of 200 ms closes after 220. The timer is tied to this window and does not fire
            // once the window is gone.
            const int ms = std::max<int>(s.AnimateWindowTime, 1);
            WindowEffects::AnimateHide(this, WindowEffects::Animation::SlideUp, ms);
            QTimer::singleShot(ms + 20, this, [this] { close(); });
        } else {
            close();
        }
        break;
    case daycmd::MouseHide: bits ^= kMouseHide; break;
    case daycmd::SizingFrame:
        bits ^= kNoSizingFrame;
        ApplyStyle(isVisible());
        break;
    case daycmd::Today:
    case daycmd::DayChanged:
        // The page is going to today anyway, so a pending return is dropped. When the day changes,
        // this also brings back a page the user had stepped to some other day.
        countdowns_.returnCountdown = -1;
        ShowDay(Today(), false);
        break;
    case cmd::SecondChanged:
        // The clock's second drives the arrows' timeout, the leave check of
        // the fade and the return to today, so the window never wakes the
        // program on its own; each does nothing while it is not running.
        if (countdowns_.SpinSecond()) spin_->hide();
        if (fade_.hiddenCounter != 0) LeaveCheck();
        // Goes through Command so that the countdown is reset in the same way as for a return
        // asked for by the user.
        if (countdowns_.ReturnSecond(bits & kReturnToToday)) Command(daycmd::Today, 0);
        break;
    case daycmd::Fonts:
        ApplyLayout();
        UpdateShape();
        update();
        break;
    case daycmd::Background:
        MakeBackground();
        UpdateShape();
        update();
        break;
    case daycmd::Style: {
        // Has to be read before the flag is changed, because changing window flags hides the
        // widget; ApplyStyle is then told whether to show it again. The fade state is reset so
        // that no old hidden counter outlives the new style.
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, bits & kTopmost);
        ApplyStyle(visible);
        fade_ = {};
        fade_.current = NormalOpacity();
        ApplyLayering();
        break;
    }
    case daycmd::Reload: {
        const bool visible = isVisible();
        // Drops the earlier flags before topmost is set from the settings. The place is read from
        // the settings without storing the current one first, so the loaded values win over where
        // the window stands now.
        setWindowFlags(Qt::Window);
        PlaceFromSettings();
        setWindowFlag(Qt::WindowStaysOnTopHint, bits & kTopmost);
        ApplyStyle(true);
        fade_ = {};
        fade_.current = NormalOpacity();
        ApplyLayering();
        if (!visible) show();
        break;
    }
    case daycmd::Texts:
        BuildTexts();
        UpdateShape();
        update();
        break;
    default: break;
    }
}

// The check marks are a snapshot of the settings taken now, so the menu is built afresh for each
// use. The frame entry is ticked when kNoSizingFrame is clear.
QMenu* DayCalendarWindow::BuildMenu() {
    const std::int32_t bits = ctx_.model.settings.DayInfo.DayInfoSetting;
    auto* menu = new QMenu;  // owned by the caller
    menu->addAction(QStringLiteral("今日を表示(&T)"), this, [this] { Command(daycmd::Today, 0); });
    menu->addSeparator();
    QAction* hide = menu->addAction(QStringLiteral("マウスを近づけると消す(&H)"), this, [this] { Command(daycmd::MouseHide, 0); });
    hide->setCheckable(true);
    hide->setChecked(bits & kMouseHide);
    QAction* frame = menu->addAction(QStringLiteral("サイズ変更枠(&S)"), this, [this] { Command(daycmd::SizingFrame, 0); });
    frame->setCheckable(true);
    frame->setChecked(!(bits & kNoSizingFrame));
    menu->addSeparator();
    menu->addAction(QStringLiteral("日めくりを閉じる(&X)"), this, [this] { Command(daycmd::Close, 0); });
    return menu;
}

void DayCalendarWindow::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = BuildMenu();
    // popup() returns at once while the menu is still open, so the menu deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void DayCalendarWindow::wheelEvent(QWheelEvent* e) {
    Wheel(e->angleDelta().y(), e->modifiers() & Qt::ControlModifier);
    e->accept();
}

void DayCalendarWindow::mouseMoveEvent(QMouseEvent* e) {
    countdowns_.MouseMoved();
    spin_->show();
    const AppSettings& s = ctx_.model.settings;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // Holding Shift lets the user reach the page without it fading. A counter other than 0 means
    // it is already faded or fading, so the fade is not started twice.
    if ((s.DayInfo.DayInfoSetting & kMouseHide) && !shift && fade_.hiddenCounter == 0) {
        const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        if (ApproachRect(frameGeometry(), frame).contains(e->globalPosition().toPoint())) {
            BeginFadeOut(fade_, NormalOpacity(), s.LayerLevels[LayerWindowLevelMouseDayHide] & 0xFF);
            fade_.hiddenCounter = 3;
            // With an empty input region the mouse goes through the page, so no further move
            // events tell when it leaves. That is why the counter is set above: while it is not 0,
            // each clock second calls LeaveCheck.
            WindowEffects::SetInputRegion(this, QRegion());
            ApplyFadeOpacity();
            // Both timers drive the same fade_, so the opposite one must stop first. A step
            // follows every 50 ms, about 20 a second.
            fadeIn_.stop();
            fadeOut_.start(50, this);
        }
    }
    QWidget::mouseMoveEvent(e);
}

void DayCalendarWindow::mousePressEvent(QMouseEvent* e) {
    // The window system takes over the drag, which needs a native window; without one the press is
    // handled as usual.
    if (e->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        return;
    }
    QWidget::mousePressEvent(e);
}

void DayCalendarWindow::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) Command(daycmd::Today, 0);
}

// Asks for the cursor position and the Shift key directly, since a faded page receives no mouse
// events to take them from.
void DayCalendarWindow::LeaveCheck() {
    const AppSettings& s = ctx_.model.settings;
    const bool shift = QApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    const bool inside = frameGeometry().contains(QCursor::pos());
    if (DayCalendarLeaveSecond(fade_.hiddenCounter, s.DayInfo.DayInfoSetting & kMouseHide, inside, shift)) {
        BeginFadeIn(fade_, NormalOpacity(), s.LayerLevels[LayerWindowLevelMouseDayHide] & 0xFF);
        fadeOut_.stop();
        ApplyFadeOpacity();
        fadeIn_.start(50, this);
    }
}

void DayCalendarWindow::timerEvent(QTimerEvent* e) {
    if (e->timerId() == tipTimer_.timerId()) {
        tipTimer_.stop();
        tip_->hide();
        return;
    }
    if (e->timerId() == fadeOut_.timerId() || e->timerId() == fadeIn_.timerId()) {
        const bool in = e->timerId() == fadeIn_.timerId();
        // When FadeTick reports the end, the timer stops. A finished fade-out leaves the page at
        // its hidden level until LeaveCheck starts the way back.
        const bool more = FadeTick(fade_);
        ApplyFadeOpacity();
        if (!more) {
            (in ? fadeIn_ : fadeOut_).stop();
            if (in) ApplyLayering();  // click-through again only where the settings ask for it
        }
        return;
    }
    QWidget::timerEvent(e);
}

void DayCalendarWindow::resizeEvent(QResizeEvent* e) {
    // The layout must fit the new size before UpdateShape draws with it. Testing shaped_ as well
    // lets an old mask be removed when the background is no longer see-through.
    ApplyLayout();
    if (shaped_ || content_.clearBackground) UpdateShape();
    QWidget::resizeEvent(e);
}

// Shared by paintEvent and UpdateShape, so the cut-out shape matches what is painted.
void DayCalendarWindow::Render(QPainter& p) { PaintDayCalendarPage(p, size(), layout_, fonts_, content_); }

void DayCalendarWindow::paintEvent(QPaintEvent*) {
    ++paints_;
    QPainter p(this);
    Render(p);
}

void DayCalendarWindow::showEvent(QShowEvent* e) {
    const AppSettings& s = ctx_.model.settings;
    // Only the first show slides in. Later shows, such as those after a change of window flags,
    // appear without animation.
    if (!shownOnce_ && (s.AnimateWindow & kAnimateDayCalendar) && !testAttribute(Qt::WA_DontShowOnScreen))
        WindowEffects::AnimateShow(this, WindowEffects::Animation::SlideDown, std::max<int>(s.AnimateWindowTime, 1));
    shownOnce_ = true;
    QWidget::showEvent(e);
}

void DayCalendarWindow::closeEvent(QCloseEvent* e) {
    // Runs once even if several close events arrive, for example a direct close during the
    // slide-out. The flag also keeps the destructor from storing the geometry again.
    if (!closing_) {
        closing_ = true;
        StoreGeometry();
        fadeIn_.stop();
        fadeOut_.stop();
        ctx_.model.settings.DayInfo.DayInfoSetting &= ~kShown;
    }
    QWidget::closeEvent(e);
}
