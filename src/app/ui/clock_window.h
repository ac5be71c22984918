// The main clock window: a borderless window that shows the clock face and
// is see-through outside its dial. It answers the mouse (drag to move, edges
// to resize, double-click action, right-click menu), takes dropped pictures,
// keeps the tooltip with the next alarm, fades away when the mouse comes near,
// owns the main tick (500 ms) that drives every paint, and routes the menu
// commands to the other windows and subsystems.
#pragma once

#include "app/fade_steps.h"
#include "app/paint_steps.h"
#include "app/ui/app_context.h"
#include "app/ui/command_target.h"
#include "app/window_drag.h"
#include "face/flicker.h"
#include "face/flicker_cadence.h"
#include "platform/gui/direct_window_upload.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QWidget>
#include <memory>

class ClockPainter;
class ClockTray;
class InputMargin;
struct ClockMenuState;

class ClockWindow : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    explicit ClockWindow(AppContext& ctx);
    ~ClockWindow() override;

    void Command(int id, qint64 param) override;

    // Runs one clock paint now (the tick's work), as the tests and the
    // first paint at start-up need it.
    void PaintNow(bool full);
    // Rebuilds the tooltip text (after an alarm check, a pause toggle, alarm changes).
    void UpdateTooltip();
    // The tooltip's texts, brought up to date first.
    QString TooltipTitle();
    QString TooltipBody();
    // The date-and-time copy to the clipboard (double-click action 1).
    void CopyDateTime();
    // A file dropped on the clock: a picture becomes the background (true);
    // anything else is ignored.
    bool TakeDroppedFile(const QString& file);
    // Keeps the window on its monitor (start-up, display changes).
    void KeepOnScreen();
    // Shutdown: exit sound, players stopped, settings saved in exit mode.
    // Runs once; the window closes and the program quits afterwards.
    void Shutdown();
    // The computer goes to sleep / woke up.
    void OnSleep();
    void OnResume();
    // Right after a resume, whatever the resume countdown still waits for:
    // the computer's clock read again, every window repainted, and the alarm
    // check run, so that the alarm that woke the computer rings now.
    void CatchUpAfterResume();
    // A monitor was added, removed or changed.
    void OnDisplayChanged();
    // A compositor started or stopped: the see-through shape, the opacity and
    // the paint of every open window are made again for it.
    void OnCompositorChanged();
    // The computer's clock or time zone changed.
    void OnTimeChanged();
    // The next tick comes at once, by the timer's own path (a test that has
    // moved the clock on to a new second sees that second's update).
    void TickNow();

    ClockPainter& Painter() { return *painter_; }
    const FadeState& Fade() const { return fade_; }
    // Applies what the settings say about the window itself: topmost, panel
    // button, opacity, position and size, and a fresh paint of the face
    // (the settings pages call it after a live change).
    void ApplyWindowSettings();
    // Fades the clock out to `target` until the main tick's return rule
    // brings it back. The mouse approach also lets clicks through meanwhile;
    // the flicker's transparency dip (counter 1 or 2) keeps the clock clickable.
    void StartFadeOut(int target, int hiddenCounter, bool clickThrough);
    int NormalOpacity() const;
    // Shows and raises every window of the clock, the clock itself last and
    // active, also when the mouse approach has faded it away (a second
    // start of the program, the tray entry's click).
    void RaiseAllWindows();
    // The state the clock's menu is made with now.
    ClockMenuState MenuState() const;
    // The tray entry, or null without one.
    ClockTray* Tray() const { return tray_; }

    // One event of the flicker (every 1300 ms, on the tick's wake) or of the
    // 50 ms timer of a move's second half, as they come (tests drive it).
    void FlickerEvent(face::FlickerTimer which);
    const face::ClockFlicker& Flicker() const { return flicker_; }
    // A move's second half is due.
    bool FlickerMovePending() const { return flickerHalfTimer_.isActive(); }
    // The flicker counts its events only while the movement flicker is on.
    bool FlickerRunning() const { return flickerCadence_.Running(); }

signals:
    void shutdownFinished();
    // The window's first paint has been drawn (once, at the end of its
    // first paint event; the frame goes to the screen right after it).
    void firstPainted();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void timerEvent(QTimerEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dropEvent(QDropEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    void showEvent(QShowEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;

private:
    void Tick();
    // The first tick after a start or a wake-up; then each tick aims the
    // next at the clock's next half or whole second.
    void StartTicking();
    void AimNextTick(bool halfTickWanted);
    void SyncFlickerCadence();
    void ApplyShape();
    void UpdateInputMargin();
    void UpdateRegions();
    void ApplyClockLayering();
    Qt::WindowFlags WantedFlags() const;
    void SetClickThrough(bool all);
    void MouseApproach(QPoint globalPos, Qt::KeyboardModifiers mods);
    void ReturnAfterHiding();
    void ShowMenu(QPoint globalPos);
    // Makes or removes the tray entry as the settings and the desktop say.
    void SyncTray();
    void ToggleTool(int id);
    void OpenTool(int id);
    void MessageTimer(int unitFlag, qint64 value);
    void RebuildFromSettings();
    void LoadBackgroundPicture();
    bool SaveSettingsNow(bool closeWindows, bool full);
    void NextStyle();
    bool MovingAllowed() const;
    PaintOutputs MakeOutputs();

    AppContext& ctx_;
    Model& model_;
    std::unique_ptr<ClockPainter> painter_;
    DirectWindowUpload upload_{this};
    PaintOutputs outputs_;
    QBasicTimer tick_, flickerHalfTimer_, fadeIn_, fadeOut_;
    class PlaceKeeper* placeKeeper_ = nullptr;
    QRect storedPlace_;  // the clock's place as the store last had it
    face::FlickerCadence flickerCadence_;
    QElapsedTimer steadyClock_;  // since the window was made, for the flicker's count
    DragState drag_;
    FadeState fade_;
    face::ClockFlicker flicker_;
    bool clickThrough_ = false;   // every click passes to what lies below
    bool imageFresh_ = false;     // the tick painted; the next paintEvent only shows the image
    bool shutDown_ = false;
    bool painted_ = false;  // the first paint event has run
    int colorDepth_ = -1;
    QString tooltipTitle_, tooltipBody_;
    // The balloon's information icon is made when a tooltip first shows, not
    // before the first paint (making it loads the icon engine).
    bool tooltipShown_ = false;
    bool tooltipStale_ = false;  // the alarms were checked since the texts were made
    void SetTooltipHtml();
    QRegion hitRegion_;
    QRegion shapeRegion_;  // the painted dial, the visible shape without a compositor
    InputMargin* inputMargin_ = nullptr;  // the hit region's rim beside a cut dial
    ClockTray* tray_ = nullptr;
    int trayProbe_ = 0;  // ticks since the desktop was last asked for a tray
    bool keyMenuShown_ = false;  // the menu key opened the menu; its context-menu event is the same press
};
