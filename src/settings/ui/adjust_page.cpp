/*
 * Lets the user shift the clock's time, pause it, or return it to the computer's. Arrows and wheel
 * each work out a change, pass it to ApplyAdjustment and end in AfterChange, which has the clock's
 * time worked out anew before ShowTime reads ClockSeconds. The shared clock's adjusting field
 * records what is going on: 1 when the page opens, 2 after an arrow, 3 after the wheel, 0 when the
 * page goes. A session with grabbing set leaves the pause and that field alone on opening and
 * closing.
 */
#include "settings/ui/adjust_page.h"

#include "alarm/alarm_descriptions.h"
#include "app/ui/clock_window.h"
#include "platform/gui/window_effects.h"
#include "platform/system_clock.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
const std::array<const char16_t*, 6> kFieldNames = {u"年", u"月", u"日", u"時", u"分", u"秒"};
}  // namespace

AdjustPage::AdjustPage(SettingsSession& session, QWidget* parent) : SettingsPage(session, parent) {
    setObjectName(QStringLiteral("TimeAdj"));
    auto* fields = new QGridLayout;
    for (int f = 0; f < 6; ++f) {
        auto* name = new QLabel(QString::fromUtf16(kFieldNames[std::size_t(f)]), this);
        name->setAlignment(Qt::AlignCenter);
        fields->addWidget(name, 0, f);
        for (int k = 0; k < 2; ++k) {
            auto* b = new QToolButton(this);
            b->setArrowType(k == 0 ? Qt::UpArrow : Qt::DownArrow);
            b->setAutoRepeat(true);
            b->setMinimumSize(36, 22);
            fields->addWidget(b, 1 + k, f, Qt::AlignHCenter);
            arrows_[std::size_t(f)][std::size_t(k)] = b;
            // Auto-repeat emits clicked again and again while an arrow is held, so holding it
            // keeps stepping the field. f and k are captured by value because the loop variables
            // are gone when the click comes.
            connect(b, &QToolButton::clicked, this, [this, f, k] { Step(AdjustField(f), k == 0 ? 1 : -1); });
        }
    }
    computer_ = new QPushButton(QStringLiteral("このコンピューターの時間に合わせる(&A)"), this);
    pause_ = new QPushButton(QStringLiteral("一時停止(&S)"), this);
    // The button starts unchecked, to agree with the pause cleared below. Its handler flips Paused
    // without reading the button, so the two stay in step only if they start equal.
    pause_->setCheckable(true);
    // The long caption gets the same room at its ends as the short one.
    for (QPushButton* b : {computer_, pause_})
        b->setMinimumWidth(b->sizeHint().width() + 2 * b->fontMetrics().averageCharWidth());
    auto* explanation = new QLabel(QStringLiteral("コンピューターと違う時間に設定することが出来ます。\n"
                                                  "コンピューターと違う時間にすると、時間表示の後ろに\".\"が付きます。"),
                                   this);
    explanation->setWordWrap(true);
    line_ = new QLabel(this);
    line_->setObjectName(QStringLiteral("AdjustTimeLine"));
    marquee_ = new QProgressBar(this);
    marquee_->setTextVisible(false);
    marquee_->setMaximumHeight(12);
    world_ = new QCheckBox(QStringLiteral("この時間を世界時計に反映させる"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(computer_);
    buttons->addWidget(pause_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addSpacing(8);
    layout->addWidget(explanation);
    layout->addSpacing(8);
    layout->addWidget(line_);
    layout->addWidget(marquee_);
    layout->addSpacing(8);
    layout->addWidget(world_);
    layout->addStretch(1);

    ClockBase& c = model().clock;
    if (!session.grabbing) {
        c.Paused = false;
        c.adjusting = 1;
        session.app.windows.adjustPage = this;
    }
    computer_->setEnabled(settings().AdjustOffset() != 0);
    // A range of 0 to 0 puts QProgressBar in its busy state, used here for a running clock. The
    // handlers below set 0 to 1 for a paused one, which stops the movement.
    marquee_->setRange(0, 0);
    // The 0x200 bit has the opposite sense of the box: a checked box means the bit is clear.
    world_->setChecked((settings().ZoneDisp & 0x200) == 0);
    ShowTime();

    connect(computer_, &QPushButton::clicked, this, [this] {
        PlaySound();
        ClockBase& clock = model().clock;
        ReturnToComputerTime(clock, settings(), session_.app.clock.LocalSeconds());
        if (auto* w = qobject_cast<ClockWindow*>(ClockWindowOf(session_))) w->PaintNow(false);
        computer_->setEnabled(false);
        marquee_->setRange(0, clock.Paused ? 1 : 0);
        ShowTime();
    });
    connect(pause_, &QPushButton::clicked, this, [this] {
        ClockBase& clock = model().clock;
        clock.Paused = !clock.Paused;
        // While paused, the button is offered even with an offset of 0, since a standing clock no
        // longer keeps up with the computer.
        computer_->setEnabled(settings().AdjustOffset() != 0 || clock.Paused);
        marquee_->setRange(0, clock.Paused ? 1 : 0);
    });
    connect(world_, &QCheckBox::clicked, this, [this] {
        // Flipping the bit is enough because the box was set from it, and clicked, unlike toggled,
        // is not emitted by setChecked.
        settings().ZoneDisp ^= 0x200;
        PostCommand(session_.app.windows.worldClock, cmd::MinuteChanged);
    });
}

AdjustPage::~AdjustPage() {
    if (session_.grabbing) return;
    model().clock.Paused = false;
    model().clock.adjusting = 0;
}

void AdjustPage::Command(int id, qint64) {
    if (id != cmd::MinuteChanged) return;
    // The text is renewed before the animation starts, so the line that slides in already shows
    // the new minute.
    ShowTime();
    // The new minute slides in from above, unless the wheel is turning the time.
    const AppSettings& s = settings();
    if (!session_.grabbing && (s.AnimateWindow & 0x8) && model().clock.adjusting != 3 && s.AnimateWindowTime > 0)
        WindowEffects::AnimateShow(line_, WindowEffects::Animation::SlideDown, s.AnimateWindowTime);
}

void AdjustPage::PlaySound() {
    if (session_.app.playEventSound) session_.app.playEventSound(5, false);
}

void AdjustPage::Step(AdjustField field, int d) {
    PlaySound();
    ClockBase& c = model().clock;
    c.adjusting = 2;
    // A paused clock is stepped from EndTimeSeconds, a running one from ClockSeconds. The full
    // time is passed along because a month or a year has no fixed number of seconds.
    const std::int64_t shown = c.Paused ? settings().EndTimeSeconds() : c.ClockSeconds;
    ApplyAdjustment(c, settings(), AdjustmentChange(shown, field, d));
    AfterChange();
}

void AdjustPage::wheelEvent(QWheelEvent* e) {
    const int delta = e->angleDelta().y();
    // A purely horizontal scroll has no vertical delta and must not put the clock into the wheel
    // state.
    if (delta == 0) return;
    const Qt::KeyboardModifiers mods = e->modifiers();
    ClockBase& c = model().clock;
    c.adjusting = 3;
    ApplyAdjustment(c, settings(), WheelChange(delta, mods & Qt::ShiftModifier, mods & Qt::ControlModifier));
    AfterChange();
    e->accept();
}

void AdjustPage::AfterChange() {
    // ClockSeconds must be current before ShowTime reads it. The clock window's paint sees to
    // that; without such a window the time is computed directly.
    if (auto* w = qobject_cast<ClockWindow*>(ClockWindowOf(session_))) w->PaintNow(false);
    else ComputeClockTime(model().clock, settings(), session_.app.clock.LocalSeconds());
    computer_->setEnabled(settings().AdjustOffset() != 0 || model().clock.Paused);
    ShowTime();
}

void AdjustPage::ShowTime() {
    const ClockBase& c = model().clock;
    const civil::SystemTime t = civil::FromSeconds(c.ClockSeconds);
    const RingTimeResult r = RingTimeText(0, 0, 0, settings().Digital == 4, 1, t);
    line_->setText(QStringLiteral("現在、%1です。").arg(r.text));
    // Sundays in red, Saturdays in blue.
    QPalette p = palette();
    if (t.wDayOfWeek == 0) p.setColor(QPalette::WindowText, QColor(192, 0, 0));
    else if (t.wDayOfWeek == 6) p.setColor(QPalette::WindowText, QColor(0, 0, 192));
    // The palette started as the page's own, not the label's, so on Monday to Friday this also
    // removes the red or blue of an earlier weekend date.
    line_->setPalette(p);
}

SettingsPage* MakeAdjustPage(SettingsSession& session, QWidget* parent) { return new AdjustPage(session, parent); }
