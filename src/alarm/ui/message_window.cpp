/*
 * Shows the message of an alarm, the timer or a power question, and carries out what the user
 * answers. The constructor builds the whole window from a PendingMessage; the first show then
 * places it and starts its entry animation. Buttons, menu entries, Esc, Enter and the auto-close
 * timer go through Command, and most ways of closing run on through CloseWith, an optional exit
 * animation and Finish. kind_ ties the window to its source: an alarm's index also names its
 * player slot. The counter behind env_.openCount is shared by the open windows, staggers their
 * positions and must outlive them.
 */
#include "alarm/ui/message_window.h"

#include "alarm/alarm_descriptions.h"
#include "alarm/alarm_player.h"
#include "alarm/alarm_snooze.h"
#include "alarm/file_kind.h"
#include "platform/gui/media_player.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTextLayout>
#include <QContextMenuEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Bits of the settings this window reads.
constexpr std::int32_t kAnimateMessage = 0x20;   // AnimateWindow bit 5
constexpr std::int32_t kAnimateFade = 0x1000;    // AnimateWindow bit 12
constexpr std::int32_t kLayerMessage = 0x10;     // LayerWindow: translucent message window
constexpr std::int32_t kNoTaskbarButton = 0x4;   // ClockOption
constexpr std::int32_t kFlickerMessage = 0x20;   // Flicker: random margins

// The window's size from its template (146 x 62 dialog units at the
// template's 10-point face), so that a short message keeps it.
constexpr int kTemplateWidth = 240;
constexpr int kTemplateHeight = 100;

// QColor takes components from 0 to 255. The mask keeps the low byte, so a stored 256 becomes 0
// instead of giving an invalid colour.
QColor ColorOf(const AppSettings& s, int index) {
    const SettingsColor& c = s.Colors[static_cast<std::size_t>(index)];
    return QColor(c.r & 0xFF, c.g & 0xFF, c.b & 0xFF);
}

QIcon ProgramIcon() {
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) icon = QIcon(QStringLiteral(":/icons/marvolin.svg"));
    if (icon.isNull()) icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    return icon;
}

QIcon PowerIcon(int action) {
    static const char* const kNames[] = {"system-suspend", "system-shutdown", "system-reboot", "system-log-out"};
    // Actions count from 1 and the names from 0: action 2 takes "system-shutdown". Other actions,
    // or a theme without the icon, get the program's icon.
    if (action >= 1 && action <= 4) {
        const QIcon themed = QIcon::fromTheme(QString::fromLatin1(kNames[action - 1]));
        if (!themed.isNull()) return themed;
    }
    return ProgramIcon();
}

QIcon FileIcon(const QString& file) {
    // A URL has no file on disk to ask for an icon.
    if (file.isEmpty() || HasUrlScheme(file)) return ProgramIcon();
    const QFileInfo info(file);
    if (!info.exists()) return ProgramIcon();
    const QIcon icon = QFileIconProvider().icon(info);
    return icon.isNull() ? ProgramIcon() : icon;
}

}  // namespace

int MessageTextWidthLimit(int workWidth, int besideText) {
    // Two thirds of the work area at most, which still reads as one message,
    // and never less than the template's text.
    const int limit = workWidth * 2 / 3 - besideText;
    // With a work area 1920 wide and 80 beside the text, the limit is 1280 - 80 = 1200. On one 300
    // wide it would be 200 - 80 = 120, so the floor of 240 - 80 = 160 applies.
    return std::max(limit, kTemplateWidth - besideText);
}

// Breaks the text beforehand, with the font the label will use. The message's own line breaks and
// blank lines are kept. A word too long for the width is broken inside, and spaces at both ends of
// each resulting line are dropped.
QString WrapMessageText(const QString& text, const QFont& font, int width) {
    QStringList out;
    for (const QString& line : text.split(u'\n')) {
        if (line.isEmpty()) {
            out << line;
            continue;
        }
        QTextLayout layout(line, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            // The width has to be set before the next createLine, which starts where this line
            // ended.
            l.setLineWidth(width);
            out << line.mid(l.textStart(), l.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return out.join(u'\n');
}

// The window is translucent only if the bit is set and the level differs from its initial value;
// otherwise it is opaque. A level of 300 counts as 255.
int MessageWindowAlpha(const AppSettings& s) {
    const int level = s.LayerLevels[LayerWindowLevelMes];
    if ((s.LayerWindow & kLayerMessage) && level != kLayerLevelInitial[LayerWindowLevelMes])
        return std::clamp(level, 0, 255);
    return 255;
}

QPoint MessageWindowPosition(const QRect& screen, const QRect& work, const QSize& size, int step, int openBefore,
                             bool bottomRight, QPoint jitter) {
    const int offset = step * openBefore;
    QPoint p;
    // The corner position uses the work area and stacks upwards; the centred one uses the whole
    // screen and steps down to the right. For a 240 x 100 window, a 1920 x 1040 work area at the
    // origin, step 30 and two windows open before, the corner gives x 1920 - 15 - 240 = 1665 and y
    // 1040 - 15 - 100 - 60 = 865, before the jitter. The added 1 is there because QRect::right()
    // and bottom() name the last pixel inside.
    if (bottomRight) {
        p.setX(work.right() + 1 - 15 - size.width());
        p.setY(work.bottom() + 1 - 15 - size.height() - offset);
    } else {
        p.setX(screen.x() + (screen.width() - size.width()) / 2 - 30 + offset);
        p.setY(screen.y() + (screen.height() - size.height()) / 2 - 30 + offset);
    }
    return p - jitter;
}

AlarmMessageWindow::AlarmMessageWindow(const PendingMessage& record, const MessageWindowEnv& env, QWidget* owner)
    : QDialog(owner), env_(env) {
    // The record holds the kind in 16 signed bits, so a large kind arrives negative. Reading it as
    // unsigned restores it: 65000 is stored as -536 and becomes 65000 again. Build needs kind_,
    // style_ and autoClose_, so it comes last.
    kind_ = record.kind >= 0 ? record.kind : static_cast<std::uint16_t>(record.kind);
    style_ = record.style;
    autoClose_ = record.autoClose;
    Build(record);
}

AlarmMessageWindow::~AlarmMessageWindow() {
    // Only a window that raised the counter lowers it again.
    if (counted_ && env_.openCount && *env_.openCount > 0) --*env_.openCount;
}

// Checked against the table on each call, because the table may shrink while the window is open;
// an index past the end then no longer counts as an alarm.
bool AlarmMessageWindow::IsAlarm() const {
    return env_.alarms && kind_ >= 0 && kind_ < env_.alarms->Count();
}

const AlarmEntry* AlarmMessageWindow::Alarm() const {
    // The pointer leads into the table itself, so ask again instead of keeping it across a change
    // of the alarms.
    return IsAlarm() ? &env_.alarms->entries[static_cast<std::size_t>(kind_)] : nullptr;
}

int AlarmMessageWindow::PlayerSlot() const {
    if (IsTimer()) return MediaPlayer::TimerSlot;
    const AlarmEntry* a = Alarm();
    // A file alarm plays in the slot with its own index. -100 stands for no player, and the
    // callers test for it before they use the slot.
    return a && a->Action == AlarmActionFile ? kind_ : -100;
}

bool AlarmMessageWindow::PlayerExists() const {
    const int slot = PlayerSlot();
    return slot != -100 && env_.media && env_.media->IsActive(slot);
}

// isHidden tells whether the button itself was hidden. isVisible would also be false while the
// window is not shown yet.
bool AlarmMessageWindow::ReplayVisible() const { return replay_ && !replay_->isHidden(); }
bool AlarmMessageWindow::StopVisible() const { return stop_ && !stop_->isHidden(); }

int AlarmMessageWindow::MaxAlpha() const { return env_.settings ? MessageWindowAlpha(*env_.settings) : 255; }

bool AlarmMessageWindow::SnoozeOffered() const { return snooze_ && !snooze_->isHidden(); }

int AlarmMessageWindow::SnoozeMinutes() const {
    bool ok = false;
    // "15分" gives 15. An empty field, 0 or a number above the limit falls back to the stored
    // minutes, held within 1 and the limit, or to 10 without settings.
    const int typed = snoozeChooser_ ? snoozeChooser_->currentText().remove(u'分').trimmed().toInt(&ok) : 0;
    if (ok && typed >= 1 && typed <= kSnoozeMinutesLimit) return typed;
    const int stored = env_.settings ? env_.settings->SnoozeMinutes : 10;
    return std::clamp(stored, 1, kSnoozeMinutesLimit);
}

void AlarmMessageWindow::Build(const PendingMessage& record) {
    // Stands in when env_ has no settings; s is valid only inside this method.
    const AppSettings defaults;
    const AppSettings& s = env_.settings ? *env_.settings : defaults;
    const bool question = style_ & 0x4;
    const bool ownKind = IsAlarm() || IsTimer();

    // A tool window gets no button in the taskbar.
    Qt::WindowFlags flags = (s.ClockOption & kNoTaskbarButton) ? Qt::Tool : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (style_ & 0x40000) flags |= Qt::WindowStaysOnTopHint;
    // An alarm's or the timer's message does not take the keyboard from
    // what the user is doing when it shows; clicked, it takes it (Esc and
    // Enter close it).
    setWindowFlags(flags);
    setAttribute(Qt::WA_ShowWithoutActivating, ownKind);
    setWindowTitle(record.title);
    setObjectName(QStringLiteral("MessageBox"));

    back_ = ColorOf(s, MesBackColor);
    text_ = ColorOf(s, MesTextColor);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, back_);
    pal.setColor(QPalette::WindowText, text_);
    setPalette(pal);
    setAutoFillBackground(true);

    QFont textFont(s.MesFontName);
    // A pixel size of 0 or less is not valid for QFont, so a small or missing setting becomes 6.
    textFont.setPixelSize(std::max<int>(s.MsgFontSize, 6));
    textFont.setItalic(s.MesFontType & 0x2);
    textFont.setUnderline(s.MesFontType & 0x4);
    textFont.setWeight(QFont::Normal);
    QFont titleFont = textFont;
    titleFont.setWeight(QFont::Bold);
    setFont(textFont);

    // Random margins make each message sit a little differently ("ゆらぎ").
    int left = 10, top = 8, right = 15, bottom = 8;
    if (s.Flicker & kFlickerMessage) {
        QRandomGenerator* r = QRandomGenerator::global();
        // bounded(6) gives 0 to 5, so the left margin lies between 10 and 15; the right one, with
        // bounded(8), lies between 15 and 22.
        left += r->bounded(6);
        top += r->bounded(6);
        right += r->bounded(8);
        bottom += r->bounded(6);
    }

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, right, bottom);
    outer->setSpacing(left);
    // A narrow band of the window's own background before the icon (a
    // spacer takes no layout spacing beside it, so the gap is added here).
    outer->addSpacing(6 + left);

    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("icon"));
    QIcon icon;
    if (IsAlarm()) {
        // The same icon as the alarm's descriptions show, from the desktop's theme.
        const AlarmEntry* a = Alarm();
        const QIcon fallback = a->Action == AlarmActionFile ? FileIcon(a->File) : PowerIcon(a->Action);
        const QString name = ActionIcon(a->File, a->Action);
        // The description's icon is used only where it names something more specific than the
        // program's icon. If the theme lacks it, the fallback for the file or power action
        // appears.
        icon = name.isEmpty() || name == kProgramIconName ? fallback : QIcon::fromTheme(name, fallback);
    } else if (IsTimer()) {
        icon = FileIcon(env_.timer ? env_.timer->TimerFile : QString());
    } else if (kind_ >= msgkind::PowerQuestion && kind_ < msgkind::Program) {
        // PowerIcon counts from 1, so the first power question asks for action 1.
        icon = PowerIcon(kind_ - msgkind::PowerQuestion + 1);
    } else {
        icon = ProgramIcon();
    }
    icon_->setPixmap(icon.pixmap(32, 32));
    icon_->setAlignment(Qt::AlignTop);
    icon_->setContentsMargins(0, top + 4, 0, 0);
    outer->addWidget(icon_, 0, Qt::AlignTop);
    setWindowIcon(ProgramIcon());

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, top, 0, 0);
    outer->addLayout(column, 1);

    title_ = new QLabel(record.title, this);
    title_->setObjectName(QStringLiteral("title"));
    title_->setFont(titleFont);
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignHCenter);
    column->addWidget(title_);

    QString shown = record.text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Kept before wrapping, so that Ctrl+C copies the message without the breaks added for the
    // screen.
    plainText_ = shown;
    // A long line wraps, so that the whole message stays on the work area.
    const QScreen* screen = env_.mainWindow && env_.mainWindow->screen() ? env_.mainWindow->screen()
                                                                         : QGuiApplication::primaryScreen();
    const int workWidth = screen ? screen->availableGeometry().width() : 1024;
    // Adds up what stands beside the text: band, icon, spacings, right margin and frame. With left
    // 10, right 15 and a frame of 1 it is 6 + 10 + 32 + 10 + 15 + 2 = 75. A change to the layout
    // above has to be repeated here.
    const int besideText = 6 + left + 32 + left + right + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    shown = WrapMessageText(shown, textFont, MessageTextWidthLimit(workWidth, besideText));
    body_ = new QLabel(shown, this);
    body_->setObjectName(QStringLiteral("text"));
    body_->setFont(textFont);
    // Without this, text that looks like HTML would be shown as markup.
    body_->setTextFormat(Qt::PlainText);
    // Clicks on the text pass on to the window, which can then be dragged by it.
    body_->setTextInteractionFlags(Qt::NoTextInteraction);
    column->addWidget(body_, 1);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    replay_ = new QToolButton(this);
    replay_->setObjectName(QStringLiteral("replay"));
    replay_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    replay_->setToolTip(QStringLiteral("再生"));
    replay_->setAutoRaise(true);
    connect(replay_, &QToolButton::clicked, this, [this] { Command(97, 0); });
    stop_ = new QToolButton(this);
    stop_->setObjectName(QStringLiteral("stop"));
    stop_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    stop_->setToolTip(QStringLiteral("停止"));
    stop_->setAutoRaise(true);
    connect(stop_, &QToolButton::clicked, this, [this] { Command(98, 0); });
    buttons->addWidget(replay_);
    buttons->addWidget(stop_);
    buttons->addStretch(1);
    yes_ = new QPushButton(QStringLiteral("はい"), this);
    yes_->setObjectName(QStringLiteral("yes"));
    no_ = new QPushButton(QStringLiteral("いいえ"), this);
    no_->setObjectName(QStringLiteral("no"));
    for (QPushButton* b : {yes_, no_}) {
        b->setFont(textFont);
        // With autoDefault on, Enter would press the focused button. Off, the key goes on to the
        // window's keyPressEvent.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // The snooze: a button and the delay beside it (the usual ones and any
    // number of minutes typed in).
    snooze_ = new QPushButton(QStringLiteral("スヌーズ"), this);
    snooze_->setObjectName(QStringLiteral("snooze"));
    snooze_->setFont(textFont);
    snooze_->setAutoDefault(false);
    snoozeChooser_ = new QComboBox(this);
    snoozeChooser_->setObjectName(QStringLiteral("snoozeMinutes"));
    snoozeChooser_->setEditable(true);
    snoozeChooser_->setInsertPolicy(QComboBox::NoInsert);
    for (int m : kSnoozeChoices) snoozeChooser_->addItem(QStringLiteral("%1分").arg(m), m);
    // Accepts one to four digits with or without the unit. returnPressed comes only for acceptable
    // text, and SnoozeMinutes still checks the range.
    snoozeChooser_->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{1,4}分?")), snoozeChooser_));
    snoozeChooser_->setEditText(QStringLiteral("%1分").arg(std::clamp<int>(s.SnoozeMinutes, 1, kSnoozeMinutesLimit)));
    snoozeChooser_->setToolTip(QStringLiteral("スヌーズの時間 (分)"));
    connect(snoozeChooser_->lineEdit(), &QLineEdit::returnPressed, this, [this] { Command(kSnoozeCommand, 0); });
    connect(snooze_, &QPushButton::clicked, this, [this] { Command(kSnoozeCommand, 0); });
    buttons->addWidget(snooze_);
    buttons->addWidget(snoozeChooser_);
    connect(yes_, &QPushButton::clicked, this, [this] { Command(6, 0); });
    connect(no_, &QPushButton::clicked, this, [this] { Command(2, 0); });
    yes_->setVisible(question);
    no_->setVisible(question);

    // Replay only for a sound, MIDI or video file of an alarm or the timer.
    bool replayable = false;
    if (const AlarmEntry* a = Alarm(); a && a->Action == AlarmActionFile) {
        const int c = FileCategory(FileKind(a->File));
        replayable = c >= 1 && c <= 3;
    } else if (IsTimer() && env_.timer) {
        const int c = FileCategory(FileKind(env_.timer->TimerFile));
        replayable = c >= 1 && c <= 3;
    }
    replay_->setVisible(replayable);
    stop_->setVisible(!question);
    // A ringing alarm can be put off; a question and the timer's end cannot.
    const AlarmEntry* alarm = Alarm();
    // Needs a snooze callback as well, because Snooze calls env_.snooze without testing it again;
    // SnoozeOffered relies on the button's visibility.
    const bool snoozable = env_.snooze && alarm && !question &&
                           (alarm->Action == AlarmActionFile || alarm->Action == AlarmActionCdAudio);
    snooze_->setVisible(snoozable);
    snoozeChooser_->setVisible(snoozable);

    setMinimumSize(kTemplateWidth, kTemplateHeight);
    adjustSize();

    animated_ = s.AnimateWindow & kAnimateMessage;
    // fading_ implies animated_, so showEvent and CloseWith test fading_ first and treat the rest
    // as sliding.
    fading_ = animated_ && (s.AnimateWindow & kAnimateFade);
    alpha_ = MaxAlpha();
    // A fading window starts invisible; the timer started in showEvent brings it up to MaxAlpha.
    if (fading_) alpha_ = 0;
    setWindowOpacity(alpha_ / 255.0);

    if (env_.openCount) {
        // Takes the count before raising it: the first window gets 0 and no offset, the second
        // gets 1.
        stackNumber_ = *env_.openCount;
        ++*env_.openCount;
        counted_ = true;
    }
    // autoClose_ is in seconds, so 5 starts a timer of 5000 ms. 0 or less leaves the window open.
    if (IsAlarm() && autoClose_ > 0) autoCloseTimer_.start(autoClose_ * 1000, this);
}

void AlarmMessageWindow::Place() {
    QScreen* screen = env_.mainWindow && env_.mainWindow->screen() ? env_.mainWindow->screen()
                                                                   : QGuiApplication::primaryScreen();
    if (!screen) return;
    // One step is about a title bar high, so that the title of the window below stays in sight.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight) +
                     2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    QRandomGenerator* r = QRandomGenerator::global();
    const QPoint jitter(r->bounded(8), r->bounded(8));
    move(MessageWindowPosition(screen->geometry(), screen->availableGeometry(), size(), step, stackNumber_,
                               style_ & 0x80000, jitter));
}

void AlarmMessageWindow::showEvent(QShowEvent* e) {
    // The window is shown again after SetTopmost; placing and animation must happen only the first
    // time, or it would jump back from where the user put it.
    if (!placed_) {
        placed_ = true;
        Place();
        if (style_ & 0x10000) {
            raise();
            activateWindow();
        }
        if (fading_) {
            fadeInTimer_.start(50, this);
        } else if (animated_) {
            // Slide in: downwards from above, or upwards at the bottom right.
            const AppSettings* s = env_.settings;
            const int ms = s ? std::max<int>(s->AnimateWindowTime2, 1) : 300;
            auto* anim = new QPropertyAnimation(this, "pos", this);
            const int dy = (style_ & 0x80000) ? 24 : -24;
            anim->setStartValue(pos() + QPoint(0, dy));
            anim->setEndValue(pos());
            anim->setDuration(ms);
            anim->start(QAbstractAnimation::DeleteWhenStopped);
        }
    }
    QDialog::showEvent(e);
}

void AlarmMessageWindow::timerEvent(QTimerEvent* e) {
    const AppSettings* s = env_.settings;
    const int time2 = s ? std::max<int>(s->AnimateWindowTime2, 1) : 721;
    // Opacity change per 50 ms tick. For 255 and 300 ms it is 255 * 50 / 300 = 42, so the seventh
    // tick reaches the end, capped at 255. A long time could round down to 0 and never finish,
    // hence at least 1.
    const int step = std::max(1, MaxAlpha() * 50 / time2);
    if (e->timerId() == autoCloseTimer_.timerId()) {
        // The timer repeats, so it is stopped before the answer 1 is given.
        autoCloseTimer_.stop();
        Command(1, 0);
    } else if (e->timerId() == fadeInTimer_.timerId()) {
        alpha_ = std::min(alpha_ + step, MaxAlpha());
        setWindowOpacity(alpha_ / 255.0);
        if (alpha_ >= MaxAlpha()) fadeInTimer_.stop();
    } else if (e->timerId() == fadeOutTimer_.timerId()) {
        alpha_ = std::max(alpha_ - step, 0);
        setWindowOpacity(alpha_ / 255.0);
        if (alpha_ == 0) {
            fadeOutTimer_.stop();
            Finish(result_);
        }
    } else {
        QDialog::timerEvent(e);
    }
}

void AlarmMessageWindow::CloseWith(int result) {
    // The first request wins; later clicks or keys during the exit animation do not change the
    // result.
    if (closing_) return;
    closing_ = true;
    result_ = result;
    autoCloseTimer_.stop();
    // The timer is stopped at once, not after the animation.
    if (IsTimer() && env_.stopTimer) env_.stopTimer();
    if (fading_ && isVisible()) {
        // Otherwise both timers would run and pull the opacity in opposite directions.
        fadeInTimer_.stop();
        // While it fades away, clicks go to what lies below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        fadeOutTimer_.start(50, this);
        return;
    }
    if (animated_ && isVisible()) {
        const AppSettings* s = env_.settings;
        auto* anim = new QPropertyAnimation(this, "pos", this);
        const int dy = (style_ & 0x80000) ? 24 : -24;
        anim->setStartValue(pos());
        anim->setEndValue(pos() + QPoint(0, dy));
        anim->setDuration(s ? std::max<int>(s->AnimateWindowTime2, 1) : 300);
        connect(anim, &QPropertyAnimation::finished, this, [this] { Finish(result_); });
        anim->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    // A window that is not visible, or has no animation, closes straight away.
    Finish(result);
}

void AlarmMessageWindow::Finish(int result) {
    // Set here too, since command 8 comes without CloseWith; a closeEvent during done() then
    // leaves the result alone.
    closing_ = true;
    QDialog::done(result);
}

void AlarmMessageWindow::SetTopmost(bool on) {
    // Qt hides a window when its flags change, so one that was visible has to be shown again.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) show();
}

void AlarmMessageWindow::Replay() {
    if (!env_.media || !env_.shell) return;
    const int cx = env_.settings ? env_.settings->xPosi : 0, cy = env_.settings ? env_.settings->yPosi : 0;
    PlayOrOpenArgs a;
    if (const AlarmEntry* alarm = Alarm(); alarm && alarm->Action == AlarmActionFile)
        a = AlarmPlayArgs(*alarm, 1, 1000);
    else if (IsTimer() && env_.timer)
        a = TimerPlayArgs(*env_.timer, 1, 1000);
    else
        return;
    a.clockX = cx;
    a.clockY = cy;
    // Plays in the slot from PlayerSlot, which is where StopPlayer and PlayerExists look for it.
    PlayOrOpen(*env_.media, *env_.shell, PlayerSlot(), a);
}

void AlarmMessageWindow::StopPlayer() {
    const int slot = PlayerSlot();
    if (slot != -100 && env_.media) env_.media->Close(slot);
}

void AlarmMessageWindow::GoToSettings() {
    if (!IsAlarm() && !IsTimer()) return;
    // A window kept on top could cover the dialog that is about to open.
    SetTopmost(false);
    if (env_.mainWindow) env_.mainWindow->update();
    if (IsAlarm()) {
        // Stored before the command is posted, so that the number is in place when the command
        // runs.
        if (env_.settings) env_.settings->AlarmNo = static_cast<std::int16_t>(kind_);
        if (env_.postToMain) env_.postToMain(cmd::AlarmDialog);
    } else if (env_.postToMain) {
        env_.postToMain(cmd::TimerDialog);
    }
}

void AlarmMessageWindow::Snooze() {
    if (!SnoozeOffered() || closing_) return;
    // The order matters: the minutes are read and the sound stopped before the alarm is put off,
    // and closing comes last. The closing_ check above keeps a second press from putting it off
    // twice.
    const int minutes = SnoozeMinutes();
    StopPlayer();
    env_.snooze(kind_, minutes);
    CloseWith(kSnoozedResult);
}

// Takes the numbers sent by buttons, menu, keys and the auto-close timer. 1, 2 and 6 become the
// window's result as they are; an unknown number does nothing.
void AlarmMessageWindow::Command(int id, qint64) {
    switch (id) {
    case 1:
    case 2:
    case 6: CloseWith(id); break;
    case 4: SetTopmost(!(windowFlags() & Qt::WindowStaysOnTopHint)); break;
    case 8:
        autoCloseTimer_.stop();
        if (IsTimer() && env_.stopTimer) env_.stopTimer();
        // Goes past CloseWith, so closing from the menu has no exit animation.
        Finish(8);
        break;
    case 70:
    case 98: StopPlayer(); break;
    case 219:
    case 97: Replay(); break;
    case 1102: GoToSettings(); break;
    case kSnoozeCommand: Snooze(); break;
    default: break;
    }
}

QMenu* AlarmMessageWindow::BuildMenu() {
    auto* menu = new QMenu;  // owned by the caller
    // Power questions get only the last two entries, since they have no sound, settings or snooze.
    const bool power = kind_ >= msgkind::PowerQuestion;
    if (!power) {
        const AlarmEntry* a = Alarm();
        const bool fileAction = IsTimer() || (a && a->Action == AlarmActionFile);
        QAction* play = menu->addAction(QStringLiteral("再生(&P)"), this, [this] { Command(219, 0); });
        // The enabled states are taken while the menu is built, so a new menu is needed each time
        // it opens.
        play->setEnabled(fileAction && !PlayerExists());
        QAction* stop = menu->addAction(QStringLiteral("停止(&O)"), this, [this] { Command(70, 0); });
        stop->setEnabled(fileAction && PlayerExists());
        QAction* settings = menu->addAction(IsTimer() ? QStringLiteral("タイマーの設定(&M)...")
                                                      : QStringLiteral("アラームの設定(&M)..."),
                                            this, [this] { Command(1102, 0); });
        // Greyed while another modal dialog is open.
        settings->setEnabled((IsAlarm() || IsTimer()) && !(env_.modalDialogOpen && *env_.modalDialogOpen));
        if (SnoozeOffered())
            menu->addAction(QStringLiteral("スヌーズ(&Z) %1分").arg(SnoozeMinutes()), this,
                            [this] { Command(kSnoozeCommand, 0); });
        menu->addSeparator();
    }
    QAction* top = menu->addAction(QStringLiteral("手前に表示(&T)"), this, [this] { Command(4, 0); });
    top->setCheckable(true);
    top->setChecked(windowFlags() & Qt::WindowStaysOnTopHint);
    menu->addAction(QStringLiteral("閉じる(&C)"), this, [this] { Command(8, 0); });
    return menu;
}

void AlarmMessageWindow::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = BuildMenu();
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void AlarmMessageWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        raise();
        activateWindow();
        // Lets the user drag the window by its whole surface. Before the window is created
        // natively there is no handle.
        if (windowHandle()) windowHandle()->startSystemMove();
        return;
    }
    QDialog::mousePressEvent(e);
}

void AlarmMessageWindow::keyPressEvent(QKeyEvent* e) {
    // Ctrl+C puts the title and the message on the clipboard, as a message
    // box of the desktop does, so that a message can be kept or passed on.
    if (e->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(title_->text() + u'\n' + plainText_);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Goes through CloseWith for the exit animation; QDialog's own handling of Esc would close
        // the window directly with result 0.
        Command(2, 0);
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Command(1, 0);
        return;
    }
    QDialog::keyPressEvent(e);
}

void AlarmMessageWindow::closeEvent(QCloseEvent* e) {
    // The window's close button, or the desktop closing it: "いいえ", with
    // the exit animation. A close from the program itself (the clock
    // quitting) is taken at once, so that nothing holds the quit back.
    if (!closing_ && e->spontaneous()) {
        // Refusing the event keeps the window on screen for the animation; Finish closes it
        // afterwards.
        e->ignore();
        CloseWith(2);
        return;
    }
    if (!closing_) {
        closing_ = true;
        autoCloseTimer_.stop();
        setResult(2);
    }
    QDialog::closeEvent(e);
}

void AlarmMessageWindow::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(rect(), back_);
    QDialog::paintEvent(e);
}

int ShowMessage(QWidget* owner, const QString& text, const QString& title, std::int32_t style, int kind,
                int autoClose, const MessageWindowEnv& env) {
    PendingMessage record;
    // Large kinds wrap to a negative number here and are restored in the constructor.
    record.kind = static_cast<std::int16_t>(kind);
    record.style = style;
    record.autoClose = static_cast<std::int16_t>(autoClose);
    // Longer titles are cut to 29 characters, and texts to 369.
    record.title = title.left(29);
    record.text = text.left(369);
    AlarmMessageWindow window(record, env, owner);
    window.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    if (style & 0x10000) {
        // Has to follow the constructor, since Build sets this attribute for alarms and the timer,
        // and come before exec, which shows the window.
        window.setAttribute(Qt::WA_ShowWithoutActivating, false);
        window.setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
    }
    const int result = window.exec();
    // A result of 0 is reported as 2, the same answer as Esc or "いいえ".
    return result == 0 ? 2 : result;
}

// Returns at once, unlike ShowMessage. The window deletes itself when it closes, so the returned
// pointer must not be used after that.
AlarmMessageWindow* OpenMessage(const PendingMessage& record, const MessageWindowEnv& env, QWidget* owner) {
    auto* window = new AlarmMessageWindow(record, env, owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::WindowModal);
    window->open();
    return window;
}
