/*
 * Shows a countdown as text over a progress bar and lets the user drag, restyle and stop it.
 * Ticks, menu entries and calls from elsewhere all arrive as numbers in Command, which changes the
 * shared settings record and then redoes the part of the display that depends on it. Refresh reads
 * the countdown from that record and hands it to ShowCount, which updates tooltip, colours, text
 * and bar. Separately, mouse moves start a fade-out, Refresh polls for the pointer having left,
 * and two timers step the opacity between those points. The window's place is read from the
 * settings at construction and written back once at the end.
 */
#include "timer/ui/timer_window.h"

#include "app/keep_on_monitor.h"
#include "platform/gui/window_effects.h"

#include <QApplication>
#include <QPropertyAnimation>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace {

constexpr std::int32_t kLayerTimer = 0x40;       // LayerWindow: translucent timer window
constexpr std::int32_t kAnimateTimer = 0x100;    // AnimateWindow: the window fades in and out
constexpr std::int32_t kAnimateText = 0x8;       // AnimateWindow: a new countdown's text slides in

// The index must be a valid slot of Colors, as it is not checked here. The mask keeps each channel
// in QColor's 0 to 255 range, so a stored 0x1FF gives 255.
QColor ColorOf(const AppSettings& s, int index) {
    const SettingsColor& c = s.Colors[static_cast<std::size_t>(index)];
    return QColor(c.r & 0xFF, c.g & 0xFF, c.b & 0xFF);
}

}  // namespace

TimerWindow::TimerWindow(const TimerWindowEnv& env, QWidget* owner) : QWidget(owner), env_(env) {
    setObjectName(QStringLiteral("TimerTime"));
    setWindowTitle(QStringLiteral("マルボリン タイマー"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMinimumSize(180, 60);
    // Without tracking, Qt reports moves only while a button is held, and mouseMoveEvent would
    // miss a pointer that merely comes near. The label and the bar let mouse events through so
    // that these moves, drags and the context menu reach the window itself.
    setMouseTracking(true);

    text_ = new QLabel(QStringLiteral("00:00"), this);
    text_->setObjectName(QStringLiteral("time"));
    text_->setAlignment(Qt::AlignCenter);
    text_->setAutoFillBackground(false);
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("progress"));
    bar_->setTextVisible(false);
    bar_->setAttribute(Qt::WA_TransparentForMouseEvents);

    AppSettings& s = *env_.settings;
    // The maximum is kept at 1 or more because a QProgressBar with the range 0 to 0 turns into a
    // busy indicator.
    bar_->setRange(0, std::max(s.spTimer, 1));
    // No longer matches the countdown's length, so the first Refresh treats the countdown as new
    // and fills in the tooltip and the bar's range.
    if (env_.state) env_.state->windowInitialisedFor = -1;

    Command(1003, 0);
    ApplyStyle();
    move(s.xTmPosi, s.yTmPosi);
    resize(std::max<int>(s.xTmSize, 180), std::max<int>(s.yTmSize, 60));
    // Keep it reachable: pulled back onto the monitor nearest its place.
    const QPoint centre = QRect(pos(), size()).center();
    // Null when the centre lies on no screen, for example after a monitor was unplugged; the
    // primary screen then takes its place.
    QScreen* screen = QGuiApplication::screenAt(centre);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) move(KeepOnMonitor(QRect(pos(), size()), screen->geometry()));
    Command(1002, 0);
    Command(1001, 0);
    setWindowIcon(QApplication::windowIcon());
}

// Covers a window destroyed without being closed; after a close the geometry is already stored and
// this does nothing.
TimerWindow::~TimerWindow() { StoreGeometry(); }

QString TimerWindow::TimeText() const { return text_->text(); }
int TimerWindow::BarValue() const { return bar_->value(); }
int TimerWindow::BarMaximum() const { return bar_->maximum(); }

void TimerWindow::ApplyStyle() {
    const AppSettings& s = *env_.settings;
    // Read before setWindowFlags, which hides the window; a window that was on screen has to be
    // shown again afterwards.
    const bool visible = isVisible();
    Qt::WindowFlags flags = Qt::Tool;
    // Without a sizing frame the window is a plain bordered box.
    flags |= (s.TimerFlag & timerflag::NoSizingFrame) ? Qt::FramelessWindowHint : Qt::CustomizeWindowHint;
    if (s.TimerFlag & timerflag::Topmost) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    fade_.Configure(s.LayerLevels[LayerWindowLevelTimer], s.LayerWindow & kLayerTimer);
    ApplyOpacity();
    if (visible) show();
}

void TimerWindow::ApplyOpacity() { WindowEffects::ApplyOpacity(this, fade_.current); }

void TimerWindow::ApplyColors() {
    const AppSettings& s = *env_.settings;
    int back = TimWinColor, fore = TimTextColor;
    // The window's own palette never receives the warning or ended bar colour, which goes to the
    // bar's palette alone, so the normal look finds the ordinary highlight here again.
    QColor bar = palette().color(QPalette::Highlight);
    if (look_ == TimerLook::Warning) {
        back = TimWinColorS;
        fore = TimTextColorS;
        bar = QColor(230, 180, 0);  // paused
    } else if (look_ == TimerLook::Ended) {
        back = TimWinColorA;
        fore = TimTextColorA;
        bar = QColor(200, 0, 0);    // error
    }
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorOf(s, back));
    pal.setColor(QPalette::WindowText, ColorOf(s, fore));
    setPalette(pal);
    text_->setPalette(pal);
    QPalette barPal = bar_->palette();
    barPal.setColor(QPalette::Highlight, bar);
    bar_->setPalette(barPal);
    update();
}

void TimerWindow::MakeFont() {
    const AppSettings& s = *env_.settings;
    QFont f(s.TimerFontName);
    f.setBold(s.TimerFontType & 0x1);
    f.setItalic(s.TimerFontType & 0x2);
    f.setUnderline(s.TimerFontType & 0x4);
    // The text is as tall as its label, but at least 6 pixels, since setPixelSize needs a positive
    // size.
    int height = std::max(text_->height(), 6);
    f.setPixelSize(height);
    // A long text in a narrow window gets a smaller face rather than being cut.
    while (height > 6 && QFontMetrics(f).horizontalAdvance(text_->text()) > text_->width()) {
        // Integer steps of a tenth: 100, 90, 81, 72 and so on. From 7 the next step is 6, which
        // ends the loop even if the text is still too wide.
        height = height * 9 / 10;
        f.setPixelSize(height);
    }
    text_->setFont(f);
}

void TimerWindow::resizeEvent(QResizeEvent* e) {
    const TimerLayout l = LayoutTimerWindow(width(), height());
    text_->setGeometry(l.text.x, l.text.y, l.text.w, l.text.h);
    bar_->setGeometry(l.bar.x, l.bar.y, l.bar.w, l.bar.h);
    // The font size follows the label's height and width, so it is fitted again after the label
    // has its new geometry.
    Command(1002, 0);
    QWidget::resizeEvent(e);
}

void TimerWindow::Refresh() {
    AppSettings& s = *env_.settings;
    TimerState* state = env_.state;
    // A countdown is new when its length differs from the one last shown. Without a state each
    // refresh counts as new, so the ended branch also asks for a state; ShowCount then marks it
    // and the final count is drawn once.
    const bool fresh = !state || state->windowInitialisedFor != s.spTimer;
    if (TimerRuns(s)) {
        ShowCount(s.iTimer, fresh);
    } else if (s.iTimer == timerstate::Ended) {
        // A countdown that ran out before the window showed it (its refresh
        // came after the end) is shown at its end, in its own units, rather
        // than leaving the text of the countdown before it.
        if (fresh && state) ShowCount(0, true);
        // Set after ShowCount, which chooses a look from the seconds left, so that the ended look
        // prevails. The next running countdown replaces it through the comparison in ShowCount.
        if (look_ != TimerLook::Ended) {
            look_ = TimerLook::Ended;
            ApplyColors();
        }
    }
    // Polled here because a window that lets input through gets no mouse events that could tell it
    // the pointer has left.
    LeaveCheck();
}

void TimerWindow::ShowCount(std::uint32_t left, bool fresh) {
    AppSettings& s = *env_.settings;
    TimerState* state = env_.state;
    // The tooltip is rebuilt for a new countdown, on whole minutes and at ten seconds: 120 left
    // rebuilds it, 119 does not.
    if (fresh || left % 60 == 0 || left == 10) {
        tipTitle_ = TimerTipTitle(s.TimerFlag, s.spTimer);
        tipText_ = TimerTipText(s.spTimer, s.TimerEndSeconds());
        setToolTip(tipTitle_ + u'\n' + tipText_);
    }
    const TimerLook look = TimerLookFor(left);
    // lookSet_ forces the colours on the first count, even when its look equals the initial value
    // of look_.
    if (!lookSet_ || look != look_) {
        look_ = look;
        lookSet_ = true;
        ApplyColors();
    }
    const std::int64_t v = TimerShownValue(s.TimerFlag, s.spTimer, left);
    const QString text = TimerTimeText(s.TimerFlag, v, env_.settings->JisFont & 1);
    // True for a shorter text too, so the font can grow back. A text of the same length keeps its
    // font, which saves measuring it each second.
    const bool longer = text.size() != text_->text().size();
    text_->setText(text);
    if (longer) MakeFont();
    if (fresh) bar_->setRange(0, std::max(s.spTimer, 1));
    if (fresh && (s.AnimateWindow & kAnimateText) && isVisible()) {
        // A new countdown's time comes in from above.
        auto* anim = new QPropertyAnimation(text_, "pos", text_);
        // Starts just above the window's top edge: a label 40 pixels high begins at y = -40 and
        // slides to its laid-out place.
        anim->setStartValue(QPoint(text_->x(), -text_->height()));
        anim->setEndValue(text_->pos());
        anim->setDuration(std::max<int>(s.AnimateWindowTime, 1));
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    // QProgressBar ignores a value above its maximum, so it is capped first; the cap also makes
    // the narrowing to int fit.
    bar_->setValue(static_cast<int>(std::min<std::int64_t>(v, bar_->maximum())));
    lastShown_ = v;
    if (state) state->windowInitialisedFor = s.spTimer;
}

void TimerWindow::LeaveCheck() {
    const AppSettings& s = *env_.settings;
    // Asks for the keyboard's present state, since the modifiers remembered from the last event
    // may be stale while the window receives none.
    const bool shift = QApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    const bool inside = frameGeometry().contains(QCursor::pos());
    if (fade_.LeaveCheck(s.TimerFlag & timerflag::MouseHide, inside, shift)) {
        SetClickThrough(false);
        fadeOut_.stop();
        fadeIn_.start(50, this);
    }
}

void TimerWindow::SetClickThrough(bool on) {
    // There is no window handle before the native window exists, and the call then does nothing.
    if (QWindow* w = windowHandle()) w->setFlag(Qt::WindowTransparentForInput, on);
}

void TimerWindow::mouseMoveEvent(QMouseEvent* e) {
    const AppSettings& s = *env_.settings;
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // The fade starts only well inside the frame, while LeaveCheck tests the whole frame, so a
    // pointer resting on the edge does not flip between the two. With a frame width of 2, a 200 by
    // 80 window shrinks to 188 by 68.
    const QRect shrunk = frameGeometry().adjusted(3 * frame, 3 * frame, -3 * frame, -3 * frame);
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (shrunk.contains(QCursor::pos()) && fade_.Approach(s.TimerFlag & timerflag::MouseHide, shift)) {
        SetClickThrough(true);
        ApplyOpacity();
        fadeIn_.stop();
        fadeOut_.start(50, this);
    }
    QWidget::mouseMoveEvent(e);
}

void TimerWindow::timerEvent(QTimerEvent* e) {
    // At most one of the two timers runs, as each start is preceded by stopping the other. A
    // stopped QBasicTimer has id 0 and matches no event.
    if (e->timerId() == fadeOut_.timerId() || e->timerId() == fadeIn_.timerId()) {
        const bool in = e->timerId() == fadeIn_.timerId();
        if (!fade_.Tick()) {
            (in ? fadeIn_ : fadeOut_).stop();
            // Input passes through for as long as the window is faded out, so the end of a
            // fade-out leaves that setting on.
            if (in) SetClickThrough(false);
        }
        ApplyOpacity();
        return;
    }
    QWidget::timerEvent(e);
}

void TimerWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        return;
    }
    QWidget::mousePressEvent(e);
}

QMenu* TimerWindow::BuildMenu() {
    const AppSettings& s = *env_.settings;
    auto* menu = new QMenu;  // owned by the caller
    menu->addAction(QStringLiteral("タイマーの設定(&S)..."), this, [this] { Command(7, 0); });
    menu->addSeparator();
    QAction* down = menu->addAction(QStringLiteral("減算表示(&D)"), this, [this] { Command(103, 0); });
    down->setCheckable(true);
    down->setChecked(s.TimerFlag & timerflag::CountDown);
    menu->addSeparator();
    QAction* top = menu->addAction(QStringLiteral("常に手前に表示(&T)"), this, [this] { Command(4, 0); });
    top->setCheckable(true);
    top->setChecked(s.TimerFlag & timerflag::Topmost);
    QAction* hide = menu->addAction(QStringLiteral("マウスを近づけると消す(&H)"), this, [this] { Command(102, 0); });
    hide->setCheckable(true);
    hide->setChecked(s.TimerFlag & timerflag::MouseHide);
    QAction* frame = menu->addAction(QStringLiteral("サイズ変更枠(&S)"), this, [this] { Command(115, 0); });
    frame->setCheckable(true);
    // The flag means "no frame", so the tick is its opposite.
    frame->setChecked(!(s.TimerFlag & timerflag::NoSizingFrame));
    menu->addSeparator();
    menu->addAction(QStringLiteral("タイマー停止(&X)"), this, [this] { Command(1, 0); });
    return menu;
}

void TimerWindow::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = BuildMenu();
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void TimerWindow::Command(int id, qint64) {
    AppSettings& s = *env_.settings;
    switch (id) {
    case cmd::RaiseAll:
        // Raised from the tray or by a second start: back from the
        // mouse-approach fade at once.
        if (fade_.counter != 0 || fade_.run != TimerFade::Run::None) {
            fadeOut_.stop();
            fadeIn_.stop();
            fade_.counter = 0;
            fade_.run = TimerFade::Run::None;
            fade_.current = fade_.normal;
            SetClickThrough(false);
            ApplyOpacity();
        }
        return;
    case 1:
    case 2:
        // The countdown is stopped at once, while the window may still be fading out.
        RequestStop(s);
        if ((s.AnimateWindow & kAnimateTimer) && isVisible()) {
            StoreGeometry();
            auto* anim = new QPropertyAnimation(this, "windowOpacity", this);
            // With no start value the fade begins at the present opacity, which may already be
            // below full.
            anim->setEndValue(0.0);
            anim->setDuration(std::max<int>(s.AnimateWindowTime, 1));
            connect(anim, &QVariantAnimation::valueChanged, this, [] { WindowEffects::FlushWindowSystem(); });
            connect(anim, &QPropertyAnimation::finished, this, &QWidget::close);
            anim->start(QAbstractAnimation::DeleteWhenStopped);
        } else {
            close();
        }
        break;
    case 4:
        s.TimerFlag ^= timerflag::Topmost;
        ApplyStyle();
        break;
    case 7:
        if (env_.postToMain) env_.postToMain(7);
        break;
    // Needs no redraw: the flag is read at the next mouse move or leave check.
    case 102: s.TimerFlag ^= timerflag::MouseHide; break;
    case 103:
        s.TimerFlag ^= timerflag::CountDown;
        Refresh();
        break;
    case 115:
    case 4103:
        // 4103 applies the style again without changing the flag.
        if (id == 115) s.TimerFlag ^= timerflag::NoSizingFrame;
        ApplyStyle();
        break;
    case 1001: Refresh(); break;
    case 1002: MakeFont(); break;
    case 1003: ApplyColors(); break;
    default: break;
    }
}

void TimerWindow::StoreGeometry() {
    // The first call wins, so later ones from closeEvent and the destructor cannot overwrite the
    // stored place. pos() includes the frame and width() excludes it, matching the move and resize
    // in the constructor.
    if (stored_ || !env_.settings) return;
    stored_ = true;
    AppSettings& s = *env_.settings;
    s.xTmPosi = static_cast<std::int16_t>(pos().x());
    s.yTmPosi = static_cast<std::int16_t>(pos().y());
    s.xTmSize = static_cast<std::int16_t>(width());
    s.yTmSize = static_cast<std::int16_t>(height());
}

void TimerWindow::showEvent(QShowEvent* e) {
    const AppSettings& s = *env_.settings;
    // Only the first show fades in; the show repeated by ApplyStyle appears directly.
    if (!shown_ && (s.AnimateWindow & kAnimateTimer)) {
        auto* anim = new QPropertyAnimation(this, "windowOpacity", this);
        anim->setStartValue(0.0);
        // The fade ends at the configured translucency rather than at full opacity: a level of 204
        // gives 0.8.
        anim->setEndValue(std::clamp(fade_.current, 0, 255) / 255.0);
        anim->setDuration(std::max<int>(s.AnimateWindowTime, 1));
        connect(anim, &QVariantAnimation::valueChanged, this, [] { WindowEffects::FlushWindowSystem(); });
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    shown_ = true;
    QWidget::showEvent(e);
}

void TimerWindow::closeEvent(QCloseEvent* e) {
    StoreGeometry();
    QWidget::closeEvent(e);
}

void TimerWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (env_.settings->TimerFlag & timerflag::NoSizingFrame) {
        p.setPen(palette().color(QPalette::WindowText));
        // drawRect with a one-pixel pen covers one pixel more than the given width and height, so
        // the rectangle is reduced to keep the right and bottom lines inside the window.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
