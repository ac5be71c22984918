// The alarm dialog's other page: ringing late (and for how long after the
// time), waking a running screen saver, and waking the computer from sleep
// (with a line under it when this computer cannot be woken, and why).
#include "alarm/ui/alarm_dialog.h"
#include "alarm/ui/alarm_page.h"
#include "app/ui/app_context.h"
#include "platform/wake_alarm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Lets the user set whether the current alarm may ring late, and whether it wakes the screen saver
// or the computer. Load copies the alarm's fields into the controls; after that each control's
// handler writes its own field straight back into dialog_.Entry(), so no later step collects the
// page. Enable runs after Load and after the two boxes that decide which other controls apply.
// Load has to run before the user touches a box, since some handlers flip the stored value instead
// of storing the box's state.
class OtherPage : public AlarmPage {
public:
    OtherPage(AlarmDialog& dialog, QWidget* parent) : AlarmPage(dialog, parent) {
        setObjectName(QStringLiteral("AlarmOtherBox"));
        late_ = new QCheckBox(QStringLiteral("既に過ぎているときも、鳴らす(&R)"), this);
        late_->setObjectName(QStringLiteral("late"));
        unlimited_ = new QCheckBox(QStringLiteral("期間は制限しない"), this);
        unlimited_->setObjectName(QStringLiteral("unlimited"));
        count_ = new QSpinBox(this);
        count_->setObjectName(QStringLiteral("lateCount"));
        count_->setRange(1, 500);
        ArrowsOnly(count_);
        unit_ = new QComboBox(this);
        unit_->setObjectName(QStringLiteral("lateUnit"));
        unit_->addItems({QStringLiteral("年間"), QStringLiteral("ヶ月間"), QStringLiteral("週間"), QStringLiteral("日間"),
                         QStringLiteral("時間"), QStringLiteral("分間")});
        untilLabel_ = new QLabel(QStringLiteral("まで"), this);
        saver_ = new QCheckBox(QStringLiteral("スクリーン・セーバーが動作中のときは目覚めさせる(&S)"), this);
        saver_->setObjectName(QStringLiteral("saver"));
        wake_ = new QCheckBox(QStringLiteral("スリープ中でもコンピューターを起こす(&W)"), this);
        wake_->setObjectName(QStringLiteral("wake"));
        // The box stays usable where the computer cannot be woken: the alarm
        // keeps its wish for a computer (or a later system) that can.
        const QString reason = CannotWakeReason(dialog.App());
        cannotWake_ = new QLabel(QStringLiteral("このコンピューターではスリープから起こせません：") + reason, this);
        cannotWake_->setObjectName(QStringLiteral("cannotWake"));
        cannotWake_->setWordWrap(true);
        cannotWake_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        cannotWake_->setVisible(!reason.isEmpty());

        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->addWidget(late_, 0, 0, 1, 4);
        grid->addWidget(unlimited_, 1, 1, 1, 3);
        grid->addWidget(count_, 2, 1);
        grid->addWidget(unit_, 2, 2);
        grid->addWidget(untilLabel_, 2, 3);
        grid->addWidget(saver_, 3, 0, 1, 4);
        grid->addWidget(wake_, 4, 0, 1, 5);
        grid->addWidget(cannotWake_, 5, 1, 1, 4);
        // Column 0 is only an indent: the late limits start in column 1, which sets them under the
        // box they depend on. The stretch in column 4 and row 6 takes the spare room and keeps the
        // controls at the top left.
        grid->setColumnMinimumWidth(0, 20);
        grid->setColumnStretch(4, 1);
        grid->setRowStretch(6, 1);

        connect(late_, &QCheckBox::clicked, this, [this] {
            // Flipping the bit matches the box only because Load set the box from the same bit.
            // The clicked signal comes from the user, not from setChecked, so Load does not flip
            // it back.
            dialog_.Entry().ON ^= AlarmOnRingLate;
            Enable();
            dialog_.ShowRingSentence();
        });
        connect(saver_, &QCheckBox::clicked, this, [this] { dialog_.Entry().ON ^= AlarmOnWakeSaver; });
        connect(wake_, &QCheckBox::clicked, this, [this](bool on) { dialog_.Entry().Wake = on ? 1 : 0; });
        connect(unlimited_, &QCheckBox::clicked, this, [this] {
            dialog_.Entry().LateUnlimited = dialog_.Entry().LateUnlimited ? 0 : 1;
            Enable();
        });
        connect(unit_, &QComboBox::activated, this, [this](int item) { dialog_.Entry().LateUnit = item; });
        connect(count_, &QSpinBox::valueChanged, this, [this](int v) {
            // Unlike clicked and activated, valueChanged also fires for setValue. Without this
            // check, loading a stored count outside 1 to 500 would overwrite the alarm: a stored 0
            // is shown as 1 but stays 0 until the user changes it.
            if (loading_) return;
            dialog_.Entry().LateCount = static_cast<std::int16_t>(v);
            count_->selectAll();
        });
    }

    void Load() override {
        loading_ = true;
        const AlarmEntry& e = dialog_.Entry();
        late_->setChecked(e.ON & AlarmOnRingLate);
        saver_->setChecked(e.ON & AlarmOnWakeSaver);
        wake_->setChecked(e.Wake != 0);
        count_->setValue(e.LateCount);
        // The list has six units, 0 to 5. A stored 6 or -1 leaves the box blank, and the alarm
        // keeps its number until the user picks a unit.
        unit_->setCurrentIndex(e.LateUnit >= 0 && e.LateUnit < unit_->count() ? e.LateUnit : -1);
        unlimited_->setChecked(e.LateUnlimited != 0);
        Enable();
        loading_ = false;
    }

private:
    // Each level needs the one above it: a file action, then the late box, then no "unlimited".
    // With a file action, the late bit set and LateUnlimited 1, the unlimited box is usable but
    // count and unit are grey. The wake box is left alone and stays usable for other actions too.
    void Enable() {
        const AlarmEntry& e = dialog_.Entry();
        const bool file = e.Action == AlarmActionFile;
        late_->setEnabled(file);
        saver_->setEnabled(file);
        const bool late = file && (e.ON & AlarmOnRingLate);
        unlimited_->setEnabled(late);
        const bool limited = late && e.LateUnlimited == 0;
        for (QWidget* w : std::initializer_list<QWidget*>{count_, unit_, untilLabel_}) w->setEnabled(limited);
    }

    // An empty result means the computer can be woken; the constructor then hides the note.
    static QString CannotWakeReason(AppContext& app) {
        if (app.wakeCannotReason) return app.wakeCannotReason();
        // A dialog without the running clock's wake (a picture of it) asks
        // the computer the same way.
        return MakeWakeAlarm(app.appDir)->cannotReason();
    }

    QCheckBox *late_, *unlimited_, *saver_, *wake_;
    QSpinBox* count_;
    QComboBox* unit_;
    QLabel *untilLabel_, *cannotWake_;
    bool loading_ = false;
};

}  // namespace

// The new page's controls are not filled yet; Load does that. A non-null parent owns the page.
AlarmPage* MakeAlarmOtherPage(AlarmDialog& dialog, QWidget* parent) { return new OtherPage(dialog, parent); }
