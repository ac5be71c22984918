// The settings dialog's frame.
#include "settings/ui/settings_dialog.h"

#include "alarm/alarm_store.h"
#include "app/clock_time_base.h"
#include "app/ui/clock_window.h"
#include "app/ui/dialog_helpers.h"
#include "face/ui/background_picture.h"
#include "face/ui/clock_painter.h"
#include "platform/autostart.h"
#include "platform/gui/window_effects.h"
#include "platform/registry.h"
#include "platform/system_clock.h"
#include "settings/page_animation.h"
#include "settings/settings_slots.h"
#include "settings/ui/selector_pictures.h"
#include "store/settings_store.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// Re-apply commands of the tool windows, which they implement.
constexpr int kCalendarHolidays = 2103;
constexpr std::array kCalendarReapply = {2104, 2106, 2102};
constexpr std::int32_t kCalendarSeeThrough = 0x10000;   // LayerWindow: the calendar's see-through background
constexpr std::array kWorldClockReapply = {3101, 3103, 3102};
constexpr std::array kDayCalendarReapply = {5101, 5103, 5102};
constexpr std::array kMessageReapply = {1002, 1003, 4103};

// Null while grabbing or when the main window is not a clock, so callers need a single test before
// they touch the clock.
ClockWindow* ClockOf(AppContext& app, bool grabbing) {
    return grabbing ? nullptr : qobject_cast<ClockWindow*>(app.mainWindow);
}

// Converts a length meant for 96 dpi: 24 becomes 36 at 144 dpi. The division drops fractions.
int Scaled(const QWidget* w, int v) { return v * w->logicalDpiX() / 96; }

// Gives numbers from 0 to n - 1 for the page animations that are picked at random; n must be above
// 0.
PageRandom DialogRandom() {
    return [](int n) { return int(QRandomGenerator::global()->bounded(n)); };
}

// The offset from which a page slides in (or to which it slides out).
QPoint SlideOffset(const QSize& size, int a) {
    // One whole page along the direction: for dx = -1, dy = 0 and a page 470 wide the offset is
    // (-470, 0), just outside the area.
    const PageDirection d = PageAnimationDirection(a);
    return {d.dx * size.width(), d.dy * size.height()};
}

// The tooltip of a selector button: the information icon and the title in
// bold, the description below, at most `width` pixels wide.
QString SelectorTip(const QString& tip, int width) {
    // The icon is drawn and encoded once, at the first tip, and embedded as data because the tip
    // is rich text. If encoding yields nothing, the tips simply have no picture.
    static const QString icon = [] {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16).save(&buffer, "PNG");
        return png.isEmpty() ? QString()
                             : QStringLiteral("<img src='data:image/png;base64,%1' width='16' height='16'> ")
                                   .arg(QString::fromLatin1(png.toBase64()));
    }();
    const SlotTip t = SplitSlotTip(tip);
    // Title and text are escaped so that characters such as < show as written. The four values are
    // filled in by a single arg call, so a percent sign with a digit inside a tip is not mistaken
    // for a placeholder.
    return QStringLiteral("<table width='%1'><tr><td>%2<b>%3</b></td></tr><tr><td>%4</td></tr></table>")
        .arg(QString::number(width), icon, t.title.trimmed().toHtmlEscaped(), t.text.toHtmlEscaped());
}

// A window that has grown past the edge of its screen's free area moves
// back inside, as far as its size allows.
void KeepOnScreen(QWidget* w) {
    const QScreen* screen = w->screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const QRect frame = w->frameGeometry();
    QPoint to = frame.topLeft();
    // The right edge of a QRect is inclusive, hence the + 1: with a free area from 0 to 1919 and a
    // frame 800 wide, the left edge moves to 1120. The max keeps the left edge inside when the
    // frame is wider than the screen; the next line does the same for the height.
    if (frame.right() > free.right()) to.setX(std::max(free.left(), free.right() - frame.width() + 1));
    if (frame.bottom() > free.bottom()) to.setY(std::max(free.top(), free.bottom() - frame.height() + 1));
    if (to != frame.topLeft()) w->move(to);
}

}  // namespace

// One value for the whole run of the program, returned by reference so that the dialog and
// OpenSettingsDialog can both read and set it.
int& SettingsDialog::LastSlot() {
    static int slot = 0;
    return slot;
}

SettingsDialog::SettingsDialog(AppContext& app, int slot, QWidget* parent, bool grabbing)
    : QDialog(parent), app_(app), session_(app, this) {
    session_.grabbing = grabbing;
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(QStringLiteral("マルボリン - 設定"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/marvolin.svg")));
    setAcceptDrops(true);
    // Marks the dialog as open, which makes OpenSettingsDialog refuse a second one. The destructor
    // clears it again.
    if (!grabbing) app_.model.run.modalDialogOpen = true;
    // Has to come before the first page is made, because pages change the live settings and
    // cancelling returns to what is recorded here.
    TakeSnapshot();

    // The selector: one checkable button per page, separators between the groups.
    const int pictureSize = app_.model.run.DpiClass >= 3 ? 36 : 24;
    selector_ = new QWidget(this);
    selector_->setObjectName(QStringLiteral("SettingsSelector"));
    selector_->setFixedWidth(Scaled(this, 130));
    selector_->setStyleSheet(QStringLiteral(
        "QPushButton { text-align: left; padding: 2px 6px; border: 1px solid transparent; border-radius: 3px;"
        " background: transparent; }"
        "QPushButton:hover { border-color: #8aa4c8; background: rgba(255, 255, 255, 90); }"
        "QPushButton:checked { border-color: #5b7fb3; background: rgba(255, 255, 255, 190); }"));
    auto* column = new QVBoxLayout(selector_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int s = 0; s < kSettingsSlotCount; ++s) {
        const SettingsSlot def = SettingsSlotAt(s);
        if (def.separator) {
            auto* line = new QFrame(selector_);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            column->addWidget(line);
            // A separator leaves its place in buttons_ empty, so the array stays indexed by slot
            // and users of it test for null.
            continue;
        }
        auto* b = new QPushButton(SelectorPicture(def.picture, pictureSize), def.label, selector_);
        b->setIconSize(QSize(pictureSize, pictureSize));
        b->setCheckable(true);
        // Reached with Tab but not focused by a click, so choosing a page with the mouse does not
        // move the keyboard focus to the selector.
        b->setFocusPolicy(Qt::TabFocus);
        // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
        // then take Enter away from OK.
        b->setAutoDefault(false);
        // The second term adds the extra height of the large pictures: 12 for size 36, nothing for
        // size 24.
        b->setMinimumHeight(Scaled(this, 24) + (pictureSize - 24));
        b->setProperty("command", SelectorCommand(s));
        // The tip is 300 wide at 96 dpi and grows with the resolution up to 480; at 192 dpi the
        // scaled 600 is cut to that.
        b->setToolTip(SelectorTip(def.tip, std::min(480, Scaled(this, 300))));
        group->addButton(b);
        buttons_[std::size_t(s)] = b;
        column->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, s] { ShowSlot(s); });
    }
    column->addStretch(1);

    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("SettingsPageArea"));
    // The starting size for ordinary pages. FitArea raises this minimum when a page needs more.
    area_->setMinimumSize(Scaled(this, 470), Scaled(this, 445));

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    cancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    for (QPushButton* b : {ok_, cancel_}) {
        b->setFont(DeriveFont(font(), 2, 400, false, false));
        b->setMinimumWidth(Scaled(this, 96));
        b->setAutoDefault(false);
    }
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &SettingsDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &SettingsDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(selector_);
    top->addSpacing(Scaled(this, 12));
    top->addWidget(area_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Scaled(this, 8), Scaled(this, 11), Scaled(this, 12), Scaled(this, 11));
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    // The dialog keeps the one size its layout gives it: no sizing frame and
    // no maximise button (it grows only for a page too large for its area).
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    ApplyDialogBackground(this);
    const AppSettings& s = app_.model.settings;
    // The low byte of the level becomes a fraction: 255 is fully opaque, 128 about half. This
    // applies when bit 2 of LayerWindow is set.
    if (!grabbing && (s.LayerWindow & 2)) setWindowOpacity((s.LayerLevels[LayerWindowLevelSetting] & 0xFF) / 255.0);

    // A slot that turns out to be a separator has no page, so the first slot is taken instead.
    slot = SettingsSlotAt(slot).separator ? 0 : slot;
    session_.slot = slot;
    if (!grabbing) LastSlot() = slot;
    // setChecked does not emit clicked, so ShowSlot does not run here and the page is made by the
    // call below.
    if (buttons_[std::size_t(slot)]) buttons_[std::size_t(slot)]->setChecked(true);
    MakePage(slot, slot);
    // The final size must be known before PlaceDialog chooses a position. The first page may
    // already have enlarged the area.
    adjustSize();
    if (!grabbing && app_.mainWindow) PlaceDialog(this, app_);
}

SettingsDialog::~SettingsDialog() {
    // Pages hold a reference to session_. Left to Qt, the page would be deleted with the other
    // children after the members of this class, session_ among them, are gone.
    delete page_.data();
    // Runs however the dialog ends, so a clock paused by a page starts again and the settings can
    // be opened once more.
    if (!session_.grabbing) {
        app_.model.clock.Paused = false;
        app_.model.clock.adjusting = 0;
        app_.model.run.modalDialogOpen = false;
    }
}

// Ids that belong to the selector change the page; anything else is passed on to the page on show.
void SettingsDialog::Command(int id, qint64 param) {
    if (const int slot = SlotOfSelectorCommand(id); slot >= 0) {
        ShowSlot(slot);
        return;
    }
    SendCommand(page_, id, param);
}

// --- Pages --------------------------------------------------------------------------

void SettingsDialog::ShowSlot(int slot) {
    if (SettingsSlotAt(slot).separator) return;
    const int previous = session_.slot;
    // The button is checked here as well because a call through Command involves no click. The
    // exclusive group unchecks the former one.
    if (buttons_[std::size_t(slot)]) buttons_[std::size_t(slot)]->setChecked(true);
    // Choosing the current slot again keeps its page and whatever was entered there. If no page
    // could be made before, it is tried again.
    if (slot == previous && page_) return;
    session_.slot = slot;
    if (!session_.grabbing) LastSlot() = slot;
    const AppSettings& s = app_.model.settings;
    const bool animate = !session_.grabbing && (s.AnimateWindow & 2) && s.AnimateWindowTime > 0 && isVisible();
    if (SettingsPage* old = page_) {
        // page_ is cleared first, so nothing reaches the old page while it goes. The page must
        // still exist for AnimateOut, which takes its picture, and is deleted straight after.
        page_ = nullptr;
        if (animate) AnimateOut(old, PageHideAnimation(s.SettingWindowAnimate, slot, previous, DialogRandom()));
        delete old;
    }
    MakePage(slot, previous);
}

void SettingsDialog::MakePage(int slot, int previousSlot) {
    const SettingsPageFactory factory = SettingsPageFactoryFor(slot);
    SettingsPage* page = factory ? factory(session_, area_) : nullptr;
    if (!page) return;  // the right side stays empty; the selector still works
    page_ = page;
    page->setParent(area_);
    // Fitted before it is shown, so the page first appears at its final size.
    FitArea();
    page->show();
    const AppSettings& s = app_.model.settings;
    // The constructor makes its first page while the dialog is still hidden, so that page appears
    // without its own animation.
    if (!session_.grabbing && (s.AnimateWindow & 2) && s.AnimateWindowTime > 0 && isVisible())
        AnimateIn(page, PageShowAnimation(s.SettingWindowAnimate, slot, previousSlot, DialogRandom()));
}

void SettingsDialog::FitArea() {
    if (!page_) return;
    const QSize want = page_->sizeHint().expandedTo(page_->minimumSizeHint());
    // Width and height grow separately: an area of 470 x 445 and a page of 500 x 400 give 500 x
    // 445.
    if (want.width() > area_->minimumWidth() || want.height() > area_->minimumHeight()) {
        // The area grows for a large page and keeps that size for the rest of the opening.
        area_->setMinimumSize(area_->minimumSize().expandedTo(want));
        // Before the dialog is shown, the constructor does the sizing and placing itself.
        if (isVisible()) {
            adjustSize();
            KeepOnScreen(this);
        }
    }
    page_->setGeometry(area_->rect());
}

void SettingsDialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // A page away from the corner is in the middle of a slide, and setting its geometry would make
    // it jump. One at (0, 0) follows the area.
    if (page_ && page_->pos() == QPoint()) page_->setGeometry(area_->rect());
}

// The old page leaves as a picture, so that the new one can be made at once.
void SettingsDialog::AnimateOut(QWidget* oldPage, int a) {
    // The picture belongs to the page area and removes itself when its animation ends; the
    // animation is its child and goes with it.
    auto* picture = new QLabel(area_);
    picture->setPixmap(oldPage->grab());
    picture->setGeometry(oldPage->geometry());
    picture->show();
    const int ms = app_.model.settings.AnimateWindowTime;
    const PageDirection d = PageAnimationDirection(a);
    if (d.roll) {
        auto* anim = new QVariantAnimation(picture);
        anim->setDuration(ms);
        anim->setStartValue(1.0);
        anim->setEndValue(0.0);
        const QSize size = picture->size();
        connect(anim, &QVariantAnimation::valueChanged, picture, [picture, size, d](const QVariant& v) {
            const double f = v.toDouble();
            // The visible part shrinks as f runs from 1 to 0, along the axes that have a
            // direction. For a width of 400, dx = 1 and f = 0.25, w is 100 and x is 300, so the
            // strip at the right edge is the last to vanish.
            const int w = d.dx ? int(size.width() * f) : size.width(), h = d.dy ? int(size.height() * f) : size.height();
            const int x = d.dx > 0 ? size.width() - w : 0, y = d.dy > 0 ? size.height() - h : 0;
            // At least one pixel stays in each direction, so the mask is never an empty region.
            picture->setMask(QRegion(x, y, std::max(w, 1), std::max(h, 1)));
        });
        connect(anim, &QVariantAnimation::finished, picture, &QObject::deleteLater);
        anim->start();
        return;
    }
    auto* anim = new QPropertyAnimation(picture, "pos", picture);
    anim->setDuration(ms);
    anim->setStartValue(QPoint());
    anim->setEndValue(SlideOffset(picture->size(), a));
    connect(anim, &QPropertyAnimation::finished, picture, &QObject::deleteLater);
    anim->start();
}

void SettingsDialog::AnimateIn(QWidget* page, int a) {
    const int ms = app_.model.settings.AnimateWindowTime;
    const PageDirection d = PageAnimationDirection(a);
    // Puts the new page above the picture of the old one, which is still leaving.
    page->raise();
    if (d.roll) {
        auto* anim = new QVariantAnimation(page);
        anim->setDuration(ms);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        const QSize size = page->size();
        connect(anim, &QVariantAnimation::valueChanged, page, [page, size, d](const QVariant& v) {
            const double f = v.toDouble();
            // The mirror image of AnimateOut: the visible part grows and starts at the opposite
            // edge. For a width of 400 and dx = 1, a quarter of the way in shows 0 to 100, while
            // an old page leaving in the same direction still shows 100 to 400, so the two meet
            // without overlap.
            const int w = d.dx ? int(size.width() * f) : size.width(), h = d.dy ? int(size.height() * f) : size.height();
            const int x = d.dx < 0 ? size.width() - w : 0, y = d.dy < 0 ? size.height() - h : 0;
            page->setMask(QRegion(x, y, std::max(w, 1), std::max(h, 1)));
        });
        // The mask has the size the page had at the start. If it stayed, a page enlarged later
        // would be cut off at the old edge.
        connect(anim, &QVariantAnimation::finished, page, [page] { page->clearMask(); });
        anim->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    auto* anim = new QPropertyAnimation(page, "pos", page);
    anim->setDuration(ms);
    // Starts a full page back against the direction and ends at (0, 0), the position resizeEvent
    // takes as being at rest.
    anim->setStartValue(-SlideOffset(page->size(), a));
    anim->setEndValue(QPoint());
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void SettingsDialog::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void SettingsDialog::dropEvent(QDropEvent* e) {
    QStringList paths;
    // Links that are not local files are left out, so the page can be handed an empty list.
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile()) paths << u.toLocalFile();
    e->acceptProposedAction();
    // The drop position arrives in the dialog's coordinates and is converted to the page's own.
    if (page_) page_->DropFilesAt(paths, page_->mapFrom(this, e->position().toPoint()));
}

// --- Snapshot, OK and キャンセル ------------------------------------------------------

void SettingsDialog::TakeSnapshot() {
    const Model& m = app_.model;
    const AppSettings& s = m.settings;
    // Two kinds of record are made: the snapshots hold what cancelling puts back, and the copies
    // hold values that pages edit without touching the live settings until OK.
    session_.snapshot = s;
    session_.signalSnapshot = m.alarms.signal;
    m.systemZones.Ensure();  // the snapshot's list indices as the table has them
    session_.zonesSnapshot = m.zones;
    SettingsWorkingCopies& c = session_.copies;
    c.DlkClick = s.DlkClick;
    c.FuncWav = s.FuncWav;
    c.CalendarHolidayFile = s.CalendarHolidayFile;
    c.ClockPosiFix = s.ClockPosiFix;
    c.ColorArt = s.ColorArt;
    c.ColorArtStyle = s.ColorArtStyle;
    c.Top = s.Top;
    c.MouseHide = s.MouseHide;
    c.startup = (s.ClockOption & 0x40000) != 0;
}

void SettingsDialog::accept() {
    // Once ended_ is set, a further accept or reject just closes and does not commit or restore a
    // second time. A grabbing dialog closes without changing anything.
    if (ended_ || session_.grabbing) return QDialog::accept();
    ended_ = true;
    Model& m = app_.model;
    AppSettings& s = m.settings;
    const SettingsWorkingCopies& c = session_.copies;
    MakeDialogBackground();
    s.DlkClick = c.DlkClick;
    s.FuncWav = c.FuncWav;
    // The clock time with the (possibly new) adjustment.
    m.clock.Paused = false;
    // The time is computed first, ahead of the alarm hooks and the tooltip update that follow.
    // Either hook may be unset.
    ComputeClockTime(m.clock, s, app_.clock.LocalSeconds());
    if (app_.recomputeAlarms) app_.recomputeAlarms();
    if (app_.hooks.findNextAlarm) app_.hooks.findNextAlarm();
    ClockWindow* clock = ClockOf(app_, false);
    if (clock) clock->UpdateTooltip();
    s.CalendarHolidayFile = c.CalendarHolidayFile;
    // Comes after the assignment above, so that the new holiday file is already in the settings
    // when the calendar handles the command.
    PostCommand(app_.windows.calendar, kCalendarHolidays);
    // Compared before the copy is stored; afterwards the two would be equal and the clock would
    // not be told.
    const bool fixChanged = s.ClockPosiFix != c.ClockPosiFix;
    s.ClockPosiFix = c.ClockPosiFix;
    if (fixChanged && clock) clock->ApplyWindowSettings();
    s.ColorArt = c.ColorArt;
    s.Top = c.Top;
    s.MouseHide = c.MouseHide;
    if (s.ColorArtStyle != c.ColorArtStyle) s.ColorArtStyle = c.ColorArtStyle;
    // Uses the live bit, which the page flips directly, not the copy taken at opening. The
    // autostart entry is touched here alone, so cancelling has nothing to undo outside the
    // settings.
    UpdateStartupShortcut((s.ClockOption & 0x40000) != 0, QCoreApplication::applicationFilePath());
    // The pages' hooks run before saving, so settings they change are stored too. Entries may be
    // empty functions.
    for (auto& hook : session_.onAccept)
        if (hook) hook();
    session_.onAccept.clear();
    session_.onReject.clear();
    // Without a store the accepted values hold for the running program but are not saved.
    if (app_.store) {
        SaveAlarmStore(*app_.store, m.alarms, true);
        SaveSettings(*app_.store, s, false, true);
    }
    CommonEnd();
    QDialog::accept();
}

// Closing the window by its title bar button ends here too, as QDialog turns that into a reject.
void SettingsDialog::reject() {
    if (ended_ || session_.grabbing) return QDialog::reject();
    ended_ = true;
    // The settings go back first, so the reject hooks already see the restored values.
    RestoreSnapshot();
    for (auto& hook : session_.onReject)
        if (hook) hook();
    session_.onAccept.clear();
    session_.onReject.clear();
    CommonEnd();
    QDialog::reject();
}

void SettingsDialog::RestoreSnapshot() {
    Model& m = app_.model;
    AppSettings& s = m.settings;
    // Kept to find out below what really changed, since s is overwritten before the windows are
    // brought up to date.
    const AppSettings before = s;
    // The countdown runs on while the dialog is open; its state is not a
    // page's setting and must not be put back to what it was at opening.
    AppSettings restored = session_.snapshot;
    restored.iTimer = s.iTimer;
    restored.spTimer = s.spTimer;
    restored.TimerEnd = s.TimerEnd;
    restored.TimerEnd2 = s.TimerEnd2;
    s = restored;
    m.alarms.signal = session_.signalSnapshot;
    m.zones = session_.zonesSnapshot;

    ClockWindow* clock = ClockOf(app_, false);
    // The picture file is read again only when its name differs, ignoring case.
    if (clock && before.BackBitmapFile.compare(s.BackBitmapFile, Qt::CaseInsensitive) != 0)
        clock->Painter().SetBackgroundPicture(ReadPictureFile(s.BackBitmapFile));

    // The tool windows: reopened or closed where their open state differs,
    // else told to take their settings again.
    ToolWindows& w = app_.windows;
    auto reapply = [](QWidget* window, const auto& commands) {
        for (int id : commands) SendCommand(window, id);
    };
    // The calendar builds its months and its background when it opens: a
    // layout or see-through change is undone by opening it again.
    const bool calendarRebuilt = before.CalendarType != s.CalendarType ||
                                 ((before.LayerWindow ^ s.LayerWindow) & kCalendarSeeThrough) != 0;
    // The flag put back is compared with whether the window exists. The command toggles the
    // window, so it is sent just when the two disagree: a calendar opened during the dialog with
    // the old flag at 0 is closed again.
    if (clock && bool(s.Calendar & 1) != bool(w.calendar)) {
        clock->Command(cmd::Calendar, 0);
    } else if (clock && w.calendar && calendarRebuilt) {
        clock->Command(cmd::Calendar, 0);   // closes it, storing its place
        clock->Command(cmd::Calendar, 0);   // and opens it with the settings put back
    } else {
        reapply(w.calendar, kCalendarReapply);
    }
    // The same rule for the world clock, and below for the day calendar: toggle on a difference,
    // otherwise send the re-apply commands in their listed order.
    if (clock && bool(s.ZoneDisp & 1) != bool(w.worldClock))
        clock->Command(cmd::WorldClock, 0);
    else
        reapply(w.worldClock, kWorldClockReapply);
    if (clock && bool(s.DayInfo.DayInfoSetting & 1) != bool(w.dayCalendar))
        clock->Command(cmd::DayCalendar, 0);
    else
        reapply(w.dayCalendar, kDayCalendarReapply);
    // The list holds guarded pointers, which turn null when a message window is destroyed.
    for (const QPointer<QWidget>& message : w.messageWindows) reapply(message, kMessageReapply);
    MakeDialogBackground();
}

// The last step of both OK and cancelling, called when the settings are final, so the clock window
// is set up from the values that will stay.
void SettingsDialog::CommonEnd() {
    Model& m = app_.model;
    m.clock.Paused = false;
    m.clock.adjusting = 0;
    // The clock's shape, panel button, layering and topmost state, and a fresh face.
    if (ClockWindow* clock = ClockOf(app_, false)) clock->ApplyWindowSettings();
}

// --- Opening ------------------------------------------------------------------------

void OpenSettingsDialog(AppContext& app, bool firstPage) {
    // Keeps a second dialog from opening over the first, whose snapshot and working copies cover
    // the same settings.
    if (app.model.run.modalDialogOpen) return;
    // Has to precede the constructor call, which takes its starting slot from here.
    if (firstPage) SettingsDialog::LastSlot() = 0;
    SettingsDialog dialog(app, SettingsDialog::LastSlot(), app.mainWindow);
    const AppSettings& s = app.model.settings;
    // Modal to the clock: the tool windows it owns stay usable.
    dialog.setWindowModality(app.mainWindow ? Qt::WindowModal : Qt::ApplicationModal);
    // The opening animation needs both bit 2 of AnimateWindow and a time above 0, the same test
    // the page animations use.
    if ((s.AnimateWindow & 2) && s.AnimateWindowTime > 0)
        WindowEffects::AnimateShow(&dialog, WindowEffects::Animation::SlideDown, s.AnimateWindowTime);
    dialog.exec();
}

void WireSettings(AppContext& ctx) {
    // The handlers keep a reference to ctx and are stored inside it, so ctx must stay at its
    // address for as long as the commands can be called.
    ctx.commands[cmd::SettingsFirstPage] = [&ctx](qint64) { OpenSettingsDialog(ctx, true); };
    ctx.commands[cmd::Settings] = [&ctx](qint64) { OpenSettingsDialog(ctx, false); };
}
