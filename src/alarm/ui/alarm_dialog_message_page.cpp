// The alarm dialog's message page: whether and how the alarm's message is shown.
#include "alarm/ui/alarm_dialog.h"
#include "alarm/ui/alarm_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Edits the message options of the dialog's current alarm. Clicks and spin steps go straight into
// dialog_.Entry(), so there is nothing to collect later and Read() is not overridden. Load()
// copies the other way, and Enable() then derives the greyed controls from the entry, not from the
// widgets.
class MessagePage : public AlarmPage {
public:
    MessagePage(AlarmDialog& dialog, QWidget* parent) : AlarmPage(dialog, parent) {
        setObjectName(QStringLiteral("AlarmMessageBox"));
        noMessage_ = new QCheckBox(QStringLiteral("メッセージを表示しない(&D)"), this);
        noMessage_->setObjectName(QStringLiteral("noMessage"));
        autoClose_ = new QCheckBox(QStringLiteral("メッセージを一定時間過ぎたら閉じる(&T)"), this);
        autoClose_->setObjectName(QStringLiteral("autoClose"));
        seconds_ = new QSpinBox(this);
        seconds_->setObjectName(QStringLiteral("seconds"));
        seconds_->setRange(1, 600);
        ArrowsOnly(seconds_);
        secondsLabel_ = new QLabel(QStringLiteral("秒で閉じる"), this);
        corner_ = new QCheckBox(QStringLiteral("メッセージを画面右下に表示する(&C)"), this);
        corner_->setObjectName(QStringLiteral("corner"));

        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->addWidget(noMessage_, 0, 0, 1, 3);
        grid->addWidget(autoClose_, 1, 0, 1, 3);
        grid->addWidget(seconds_, 2, 0, Qt::AlignRight);
        grid->addWidget(secondsLabel_, 2, 1);
        grid->addWidget(corner_, 3, 0, 1, 3);
        grid->setColumnStretch(2, 1);
        grid->setColumnMinimumWidth(0, 80);
        grid->setRowStretch(4, 1);

        // The handlers flip a bit instead of copying the box's state, so box and bit must agree
        // beforehand; Load() sees to that. They use clicked, which setChecked() does not emit, so
        // loading flips nothing.
        connect(noMessage_, &QCheckBox::clicked, this, [this] {
            AlarmEntry& e = dialog_.Entry();
            e.ON ^= AlarmOnNoMessage;
            Enable();
            dialog_.SetMessageEnabled(!(e.ON & AlarmOnNoMessage));
            dialog_.ShowActionLine();
        });
        connect(autoClose_, &QCheckBox::clicked, this, [this] {
            dialog_.Entry().ON ^= AlarmOnAutoClose;
            Enable();
        });
        connect(corner_, &QCheckBox::clicked, this, [this] { dialog_.Entry().ON ^= AlarmOnBottomRight; });
        // valueChanged also fires for setValue(), so loading_ keeps Load() from writing back into
        // the entry.
        connect(seconds_, &QSpinBox::valueChanged, this, [this](int v) {
            if (loading_) return;
            dialog_.Entry().MesTimer = static_cast<std::int16_t>(v);
            seconds_->selectAll();
        });
    }

    void Load() override {
        loading_ = true;
        const AlarmEntry& e = dialog_.Entry();
        noMessage_->setChecked(e.ON & AlarmOnNoMessage);
        autoClose_->setChecked(e.ON & AlarmOnAutoClose);
        corner_->setChecked(e.ON & AlarmOnBottomRight);
        // The cast makes a stored -1 compare equal to 65535. In that case the field keeps its
        // number, which is 1 on a fresh page because of the range. Other values outside 1 to 600
        // are shown clamped, but the entry keeps its own.
        if (static_cast<std::uint16_t>(e.MesTimer) != 65535) seconds_->setValue(e.MesTimer);
        Enable();
        loading_ = false;
    }

private:
    // Needs the entry to be up to date, so handlers call it after changing ON. The seconds need
    // both conditions: with auto-close set but the message turned off, they are greyed while the
    // auto-close bit stays set.
    void Enable() {
        const AlarmEntry& e = dialog_.Entry();
        const bool message = !(e.ON & AlarmOnNoMessage);
        corner_->setEnabled(message);
        autoClose_->setEnabled(message);
        const bool timed = message && (e.ON & AlarmOnAutoClose);
        seconds_->setEnabled(timed);
        secondsLabel_->setEnabled(timed);
    }

    QCheckBox *noMessage_, *autoClose_, *corner_;
    QSpinBox* seconds_;
    QLabel* secondsLabel_;
    // True only while Load() fills the controls.
    bool loading_ = false;
};

}  // namespace

AlarmPage* MakeAlarmMessagePage(AlarmDialog& dialog, QWidget* parent) { return new MessagePage(dialog, parent); }
