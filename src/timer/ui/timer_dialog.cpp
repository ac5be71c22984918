/*
 * Builds the modal timer dialog and connects it to the countdown state and the stored timer
 * values. The dialog edits a private copy of the values: most option controls write into it as the
 * user acts, while amount and unit are read from their widgets when Store runs. Only OK and a
 * successful start call Store, so cancelling, or stopping the timer, discards the edits. Starting
 * goes through StartTimer and stopping through RequestStop, with a flag that blocks a second
 * command while a question is open. The lower file section is refreshed as a whole by FileChanged
 * after a change of file or open mode.
 */
#include "timer/ui/timer_dialog.h"

#include "alarm/alarm_descriptions.h"
#include "alarm/alarm_player.h"
#include "alarm/alarm_store.h"
#include "alarm/file_field_rules.h"
#include "alarm/ui/alarm_dialog_icons.h"
#include "alarm/ui/file_fields.h"
#include "app/clock_time_base.h"
#include "app/ui/app_context.h"
#include "app/ui/dialog_helpers.h"
#include "app/ui/double_click_label.h"
#include "platform/gui/media_player.h"
#include "platform/known_folders.h"
#include "timer/timer_dialog_rules.h"
#include "timer/timer_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Drops of a file anywhere on the dialog.
class DropFilter : public QObject {
public:
    DropFilter(QObject* parent, std::function<void(const QString&)> take) : QObject(parent), take_(std::move(take)) {}

protected:
    // The drag must be accepted on entry, or Qt delivers no drop. Both event types are consumed
    // here even when they carry no URL; everything else passes on to the dialog.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::DragEnter) {
            auto* d = static_cast<QDragEnterEvent*>(e);
            if (d->mimeData()->hasUrls()) d->acceptProposedAction();
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            const QList<QUrl> urls = d->mimeData()->urls();
            // Only the first of several dropped items is used. A local file becomes a plain path,
            // and another URL is kept in its text form.
            if (!urls.isEmpty()) take_(urls.first().isLocalFile() ? urls.first().toLocalFile() : urls.first().toString());
            d->acceptProposedAction();
            return true;
        }
        return false;
    }

private:
    std::function<void(const QString&)> take_;
};

}  // namespace

// Returns a reference to a function-local static, so the choice outlives each dialog object and
// SetExpanded can assign through it.
bool& TimerDialogExpanded() {
    static bool expanded = false;
    return expanded;
}

// Needs a non-null env.app. The order matters: the values are copied before Load reads them, and
// BuildControls must have created the widgets before Load, SetExpanded and the focus calls use
// them. The open flag set first is cleared again by the destructor.
TimerDialog::TimerDialog(const TimerDialogEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
    env_.app->model.run.modalDialogOpen = true;
    setObjectName(QStringLiteral("TimerBox"));
    setWindowTitle(QStringLiteral("マルボリン - タイマー設定"));
    setWindowIcon(QApplication::windowIcon());
    setModal(true);
    setAcceptDrops(true);
    // The filter is a child of the dialog, which therefore deletes it, and the captured pointer
    // stays valid for as long as the filter lives.
    installEventFilter(new DropFilter(this, [this](const QString& file) {
        // The timer's field holds 260 characters; a longer name is not cut into another.
        if (file.size() > kTimerPathCapacity - 1) return;
        values_.TimerFile = file;
        FileChanged();
    }));
    values_ = env_.app->model.alarms.timer;
    BuildControls();
    Load();
    ApplyDialogBackground(this);
    SetExpanded(TimerDialogExpanded());
    if (env_.app->mainWindow) PlaceDialog(this, *env_.app);
    amount_->setFocus();
    amount_->selectAll();
}

TimerDialog::~TimerDialog() {
    // Closes the test slot only if this dialog started a test, so playback begun there by
    // something else is left running.
    if (testStarted_ && env_.media && env_.media->IsActive(MediaPlayer::TestSlot)) env_.media->Close(MediaPlayer::TestSlot);
    env_.app->model.run.modalDialogOpen = false;
}

void TimerDialog::BuildControls() {
    const int iconSize = env_.app->model.run.DpiClass >= 3 ? 24 : 16;
    amount_ = new QSpinBox(this);
    amount_->setObjectName(QStringLiteral("amount"));
    // The same limits as the clamp in Load. They also keep the amount within the 16-bit field that
    // Store casts it to.
    amount_->setRange(1, 999);
    unit_ = new QComboBox(this);
    unit_->setObjectName(QStringLiteral("unit"));
    unit_->addItems(TimerUnitNames());
    start_ = new QPushButton(this);
    start_->setObjectName(QStringLiteral("start"));
    // Makes Enter start the countdown rather than press OK.
    start_->setDefault(true);
    stop_ = new QPushButton(QStringLiteral("ストップ(&O)"), this);
    stop_->setObjectName(QStringLiteral("stop"));
    details_ = new QPushButton(QStringLiteral("詳細..."), this);
    details_->setObjectName(QStringLiteral("details"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("cancel"));

    auto* presets = new QHBoxLayout;
    const struct { const char* text; int seconds; } kPresets[] = {
        {"&1分", 60}, {"&3分", 180}, {"&5分", 300}, {"1&0分", 600}};
    for (const auto& p : kPresets) {
        auto* b = new QPushButton(QString::fromUtf8(p.text), this);
        b->setObjectName(QStringLiteral("preset%1").arg(p.seconds / 60));
        // Copied by value into the handler, because the preset table is gone by the time a button
        // is clicked.
        const int seconds = p.seconds;
        // Presets pass the minutes bit directly and ignore the amount and unit fields: the 3
        // minute button starts 180 seconds with 0x20. Store still saves whatever those two fields
        // show.
        connect(b, &QPushButton::clicked, this, [this, seconds] { Start(seconds, 0x20); });
        presets->addWidget(b);
    }
    connect(amount_, &QSpinBox::valueChanged, this, [this] { UpdateStartText(); });
    connect(unit_, &QComboBox::currentIndexChanged, this, [this] { UpdateStartText(); });
    connect(start_, &QPushButton::clicked, this, [this] {
        Start(TimerStartSeconds(amount_->value(), unit_->currentIndex()), TimerUnitFlag(unit_->currentIndex()));
    });
    connect(stop_, &QPushButton::clicked, this, &TimerDialog::Stop);
    connect(details_, &QPushButton::clicked, this, [this] { SetExpanded(!TimerDialogExpanded()); });
    // OK saves the settings without starting or stopping a countdown.
    connect(ok, &QPushButton::clicked, this, [this] {
        Store();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The lower part: the file and what happens at the end.
    lower_ = new QWidget(this);
    auto* icon = new DoubleClickLabel(lower_);
    icon->setObjectName(QStringLiteral("fileIcon"));
    icon->setFixedSize(34, 34);
    icon->setCursor(Qt::PointingHandCursor);
    icon->doubleClicked = [this] { TestPlay(); };
    icon_ = icon;
    auto* fileLabel = new QLabel(QStringLiteral("ファイル:"), lower_);
    folderLine_ = new QLabel(lower_);
    fileLine_ = new QLabel(lower_);
    fileLine_->setObjectName(QStringLiteral("fileLine"));
    typeText_ = new QLabel(lower_);
    typeText_->setObjectName(QStringLiteral("typeText"));
    auto* browse = new QToolButton(lower_);
    browse->setText(QStringLiteral("..."));
    browse->setObjectName(QStringLiteral("browse"));
    auto* clear = new QToolButton(lower_);
    clear->setIcon(DialogSymbolIcon(DialogSymbol::Clear, iconSize));
    clear->setObjectName(QStringLiteral("clear"));
    play_ = new QToolButton(lower_);
    play_->setIcon(DialogSymbolIcon(DialogSymbol::Play, iconSize));
    play_->setObjectName(QStringLiteral("play"));
    connect(browse, &QToolButton::clicked, this, [this] {
        // The chooser works on a local copy, so a cancelled or overlong choice leaves the current
        // file as it was.
        QString path = values_.TimerFile;
        if (!ChooseMediaFile(this, path, QStringLiteral("マルボリン・タイマー - ファイル指定"))) return;
        if (path.size() > kTimerPathCapacity - 1) return;
        values_.TimerFile = path;
        FileChanged();
    });
    connect(clear, &QToolButton::clicked, this, [this] {
        values_.TimerFile.clear();
        FileChanged();
    });
    connect(play_, &QToolButton::clicked, this, [this] { TestPlay(); });
    videoSize_ = new QComboBox(lower_);
    videoSize_->setObjectName(QStringLiteral("videoSize"));
    videoSize_->addItems({QStringLiteral("1/4のサイズ"), QStringLiteral("半分のサイズ"), QStringLiteral("標準のサイズ"),
                          QStringLiteral("２倍のサイズ")});
    windowState_ = new QComboBox(lower_);
    windowState_->setObjectName(QStringLiteral("windowState"));
    windowState_->addItems({QStringLiteral("通常のウインド"), QStringLiteral("最大化"), QStringLiteral("最小化"),
                            QStringLiteral("最小化２")});
    openWithApp_ = new QCheckBox(QStringLiteral("アプリケーションから開く"), lower_);
    openWithApp_->setObjectName(QStringLiteral("openWithApp"));
    repeat_ = new QCheckBox(QStringLiteral("止めるまで、繰り返し再生する"), lower_);
    repeat_->setObjectName(QStringLiteral("repeat"));
    noMessage_ = new QCheckBox(QStringLiteral("メッセージを表示しない(&D)"), lower_);
    noMessage_->setObjectName(QStringLiteral("noMessage"));
    wake_ = new QCheckBox(QStringLiteral("スリープ中でもタイマーで起こす"), lower_);
    wake_->setObjectName(QStringLiteral("wake"));
    paramLabel_ = new QLabel(QStringLiteral("パラメータ"), lower_);
    param_ = new QLineEdit(lower_);
    param_->setObjectName(QStringLiteral("param"));
    param_->setMaxLength(260);
    // These handlers use signals that Qt emits only for user action (clicked, activated,
    // textEdited). Filling the widgets in Load therefore does not write back into values_. The
    // open mode also needs FileChanged, since it affects which file options are shown.
    connect(openWithApp_, &QCheckBox::clicked, this, [this](bool on) {
        values_.TimerOpenWithApp = on ? 1 : 0;
        FileChanged();
    });
    connect(repeat_, &QCheckBox::clicked, this, [this](bool on) { values_.TimerRepeat = on ? 1 : 0; });
    connect(noMessage_, &QCheckBox::clicked, this, [this](bool on) { values_.TimerMBox = on ? 1 : 0; });
    connect(wake_, &QCheckBox::clicked, this, [this](bool on) { values_.TimerWake = on ? 1 : 0; });
    // As activated fires only on a user choice, a stored value outside 0-3 survives unchanged
    // until an item is picked, although Load displays a fallback.
    connect(videoSize_, &QComboBox::activated, this, [this](int item) { values_.TimerVideoSize = item; });
    connect(windowState_, &QComboBox::activated, this, [this](int item) { values_.TimerDo = item; });
    connect(param_, &QLineEdit::textEdited, this, [this](const QString& t) { values_.TimerParam = t; });

    AddControlTips({{browse, QStringLiteral("参照")},
                    {clear, QStringLiteral("消去")},
                    {play_, QStringLiteral("テスト")},
                    {icon_, QStringLiteral("ダブルクリックで開く")},
                    {details_, QStringLiteral("詳細の表示有無切り替え")}});

    // The upper grid is four columns wide: the start button spans the last two, and the preset and
    // button rows span all four.
    auto* top = new QGridLayout;
    top->addWidget(amount_, 0, 0);
    top->addWidget(unit_, 0, 1);
    top->addWidget(start_, 0, 2, 1, 2);
    top->addLayout(presets, 1, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(stop_);
    buttons->addWidget(details_);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons, 2, 0, 1, 4);

    auto* separator = new QFrame(lower_);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    // Column 2 holds the path lines and takes the spare width. The icon and the file buttons each
    // span both path rows.
    auto* grid = new QGridLayout(lower_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(separator, 0, 0, 1, 4);
    grid->addWidget(icon_, 1, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(fileLabel, 1, 1);
    grid->addWidget(folderLine_, 1, 2);
    grid->addWidget(fileLine_, 2, 2);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(browse);
    fileButtons->addWidget(clear);
    fileButtons->addWidget(play_);
    grid->addLayout(fileButtons, 1, 3, 2, 1, Qt::AlignTop);
    grid->addWidget(typeText_, 3, 1, 1, 3);
    grid->addWidget(openWithApp_, 4, 1, 1, 3);
    grid->addWidget(repeat_, 5, 1, 1, 3);
    grid->addWidget(videoSize_, 6, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(windowState_, 7, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(paramLabel_, 8, 1);
    grid->addWidget(param_, 8, 2, 1, 2);
    grid->addWidget(noMessage_, 9, 1, 1, 3);
    grid->addWidget(wake_, 10, 1, 1, 3);
    grid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to its size hint, so it shrinks and grows by itself when SetExpanded hides
    // or shows the lower part.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addWidget(lower_);
}

void TimerDialog::Load() {
    // Out-of-range stored numbers are pulled to the nearest valid value: an amount of 0 shows as
    // 1, and a unit of 7 shows as 3.
    amount_->setValue(std::clamp<int>(values_.TimerTime, 1, 999));
    unit_->setCurrentIndex(std::clamp<int>(values_.TimerUnit, 0, 3));
    // An invalid size or window state falls back to a fixed item instead of the nearest one: the
    // standard size (2) and the normal window (0).
    videoSize_->setCurrentIndex(values_.TimerVideoSize >= 0 && values_.TimerVideoSize <= 3 ? values_.TimerVideoSize : 2);
    windowState_->setCurrentIndex(values_.TimerDo >= 0 && values_.TimerDo <= 3 ? values_.TimerDo : 0);
    openWithApp_->setChecked(values_.TimerOpenWithApp != 0);
    repeat_->setChecked(values_.TimerRepeat != 0);
    noMessage_->setChecked(values_.TimerMBox != 0);
    wake_->setChecked(values_.TimerWake != 0);
    param_->setText(values_.TimerParam);
    // A count of 0 still counts as running, so the button is disabled only in the special states.
    // It is set once at opening and does not follow a countdown that ends meanwhile.
    stop_->setEnabled(TimerRuns(env_.app->model.settings));
    // Called explicitly because setting an amount of 1 and unit 0 changes nothing in the fresh
    // widgets, so no signal would fill the button text.
    UpdateStartText();
    FileChanged();
}

void TimerDialog::UpdateStartText() { start_->setText(TimerStartButtonText(amount_->value(), unit_->currentIndex())); }

// Reads the file and open mode from values_, not from the widgets, so callers must update values_
// first.
void TimerDialog::FileChanged() {
    // Created once, on the first call, and used only when the application context supplies no
    // folders.
    static const std::unique_ptr<KnownFolders> fallback = MakeSystemKnownFolders();
    const KnownFolders& folders = env_.app->folders ? *env_.app->folders : *fallback;
    ShowPathInTwoLines(folderLine_, fileLine_, values_.TimerFile, folders);
    FileFieldControls c;
    c.typeText = typeText_;
    c.videoSize = videoSize_;
    c.openWithApp = openWithApp_;
    c.repeat = repeat_;
    c.windowState = windowState_;
    c.param = param_;
    c.paramLabel = paramLabel_;
    FileTypeText(c, values_.TimerFile);
    ShowFileOptions(c, values_.TimerFile, 0, values_.TimerOpenWithApp != 0);
    const QString name = ActionIcon(values_.TimerFile, 0);
    // Three outcomes: an empty name gives no icon, the program's own name gives the window icon,
    // and other names are looked up in the icon theme. A null result hides the label, which also
    // removes the double-click target for the test.
    QIcon icon = name.isEmpty() ? QIcon() : name == kProgramIconName ? QApplication::windowIcon() : QIcon::fromTheme(name);
    icon_->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(32));
    icon_->setVisible(!icon.isNull());
}

void TimerDialog::SetExpanded(bool expanded) {
    TimerDialogExpanded() = expanded;
    lower_->setVisible(expanded);
}

void TimerDialog::Store() {
    // Amount and unit have no handler that writes to values_, so they are collected here. The
    // other options are already there.
    values_.TimerTime = static_cast<std::int16_t>(amount_->value());
    values_.TimerUnit = static_cast<std::int16_t>(unit_->currentIndex());
    values_.TimerParam = param_->text();
    env_.app->model.alarms.timer = values_;
    // Without a store the values still reach the model, but are not saved.
    if (env_.app->store) SaveAlarmStore(*env_.app->store, env_.app->model.alarms, false);
}

void TimerDialog::Start(std::int64_t seconds, std::int32_t unitFlag) {
    // The question may run its own event loop, in which another click could arrive; asking_ turns
    // that second call away. Without a timer state there is nothing to start.
    if (asking_ || !env_.state) return;
    asking_ = true;
    AppContext& app = *env_.app;
    const auto confirm = [this, &app](std::int64_t s, std::int32_t flag) {
        // With no question callback installed, replacing a running countdown counts as agreed.
        // StartTimer itself would refuse if it were given an empty function.
        if (app.confirmTimer) return app.confirmTimer(this, s, flag);
        return true;
    };
    // The end time counts from the answer: the question may stay open a while.
    const auto clockNow = [&app] {
        // Recomputes the clock at the moment of the call, as ClockSeconds may still hold the time
        // from before the question.
        ComputeClockTime(app.model.clock, app.model.settings, app.clock.LocalSeconds());
        return app.model.clock.ClockSeconds;
    };
    const bool started = StartTimer(*env_.state, app.model.settings, clockNow, seconds, unitFlag, confirm);
    asking_ = false;
    // After a refusal the dialog stays open with its edits, and nothing is stored.
    if (!started) return;
    // StartTimer leaves state.message alone, unlike MessageTimerCommand, so the callback is run
    // here, once the start is certain.
    if (app.clearTimerMessage) app.clearTimerMessage();
    Store();
    accept();
}

// Asks only while a countdown runs. If it ended while the dialog was open, the request is still
// written, and the next TimerStep then closes the timer window.
void TimerDialog::Stop() {
    if (asking_) return;
    AppContext& app = *env_.app;
    if (TimerRuns(app.model.settings)) {
        asking_ = true;
        // Zero seconds marks this as the stop question, the same convention ConfirmTimerText uses.
        const bool yes = !app.confirmTimer || app.confirmTimer(this, 0, 0);
        asking_ = false;
        if (!yes) return;
    }
    RequestStop(app.model.settings);
    accept();
}

void TimerDialog::TestPlay() {
    if (!env_.media || !env_.shell) return;
    // Built from the working copy, so a file or option can be tried before it is saved.
    PlayOrOpenArgs a = TimerPlayArgs(values_, 0, 1000);
    a.param = param_->text();
    a.clockX = env_.app->model.settings.xPosi;
    a.clockY = env_.app->model.settings.yPosi;
    PlayOrOpen(*env_.media, *env_.shell, MediaPlayer::TestSlot, a);
    testStarted_ = true;
    // Asked after the call, so the button shows a stop symbol only if the test slot is really
    // active.
    const bool playing = env_.media->IsActive(MediaPlayer::TestSlot);
    play_->setIcon(DialogSymbolIcon(playing ? DialogSymbol::Stop : DialogSymbol::Play,
                                    env_.app->model.run.DpiClass >= 3 ? 24 : 16));
}

void ShowTimerDialog(const TimerDialogEnv& env) {
    // This check must come before construction: a second dialog's destructor would clear the open
    // flag while the first dialog was still showing.
    if (!env.app || env.app->model.run.modalDialogOpen) return;
    TimerDialog dialog(env, env.app->mainWindow);
    // Blocks until the dialog closes; the local object is then destroyed, which ends a test still
    // playing and clears the flag.
    dialog.exec();
}
