/*
 * Shows the modal alarm settings dialog and edits a working copy of the alarm table. The tree on
 * the left sets current_, and the controls and one of four pages on the right show and change the
 * alarm that Entry() returns. Edits go into the working copy at once; Command and RefreshTree then
 * bring the tree line and the ring sentence up to date. A page keeps its own input until its Read
 * is called, so that comes before current_ moves, the page is replaced or the entries are
 * committed. OK hands the copy to CommitAlarmEntries, which replaces the live entries, recomputes
 * their rings, saves and notifies the program.
 */
#include "alarm/ui/alarm_dialog.h"

#include "alarm/alarm_snooze.h"

#include "alarm/alarm_action_choices.h"
#include "alarm/alarm_descriptions.h"
#include "alarm/alarm_edits.h"
#include "alarm/alarm_script.h"
#include "alarm/alarm_player.h"
#include "calendar/holiday_days.h"
#include "alarm/alarm_store.h"
#include "alarm/alarm_tree_item.h"
#include "alarm/file_field_rules.h"
#include "alarm/ui/alarm_clipboard.h"
#include "alarm/ui/alarm_dialog_icons.h"
#include "alarm/ui/alarm_page.h"
#include "alarm/ui/alarm_tree_model.h"
#include "alarm/ui/file_fields.h"
#include "app/ui/app_context.h"
#include "app/ui/dialog_helpers.h"
#include "app/ui/double_click_label.h"
#include "app/ui/signed_tip.h"
#include "platform/gui/media_player.h"
#include "platform/known_folders.h"
#include "platform/system_clock.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHelpEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QWheelEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Hands the tree's tooltip events to the dialog and hides the tip when the
// mouse leaves, clicks or scrolls.
class TreeTipFilter : public QObject {
public:
    // `show` gets the position in the watched widget and the position on the screen, and returns
    // false when there is nothing to show there.
    TreeTipFilter(std::function<bool(QPoint, QPoint)> show, std::function<void()> hide, QObject* parent)
        : QObject(parent), show_(std::move(show)), hide_(std::move(hide)) {}
    // Tooltip events end here, so that the view does not put up a tip of its own beside the
    // dialog's. The other events go on to the tree after hiding the tip, so clicks and scrolling
    // work as usual.
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::ToolTip: {
            const auto* help = static_cast<QHelpEvent*>(e);
            if (!show_(help->pos(), help->globalPos())) hide_();
            return true;
        }
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel: hide_(); break;
        default: break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<bool(QPoint, QPoint)> show_;
    std::function<void()> hide_;
};

// The index is the page number, in the same order as the makers in ShowPage and the button ids.
// The trailing space pads the button text and is trimmed for the tooltip.
const char* const kPageTexts[] = {"日付・時間 ", "起動ファイル・動作 ", "メッセージ ", "その他 "};
const char* const kPageTips[] = {"アラーム時間を設定します", "アラーム時間になったときの動作を指定します",
                                 "メッセージの表示方法の設定をします", "その他の設定"};

// Decides between two icon sizes throughout the dialog: 24 instead of 16 in the tree and on the
// file buttons, 36 instead of 24 on the tree's toolbar.
bool LargeIcons(const AppContext& app) { return app.model.run.DpiClass >= 3; }

}  // namespace

// Returned by reference so that ShowPage can store the page here. The value outlives the dialog,
// so the next one opens on the same page while the program runs.
int& AlarmDialogLastPage() {
    static int page = 0;
    return page;
}



// The order matters: the controls must exist before the commands reach them, the tree needs its
// items before lines are set on them, and the page must exist before Load fills it. SelectCurrent
// comes after current_ is settled, so the selection it makes leads to no second load.
AlarmDialog::AlarmDialog(AppContext& app, AlarmTestPlayer player, QWidget* parent)
    : QDialog(parent), app_(app), player_(player) {
    app_.model.run.modalDialogOpen = true;
    setObjectName(QStringLiteral("AlarmBox"));
    setWindowTitle(QStringLiteral("マルボリン - アラーム設定"));
    setWindowIcon(QApplication::windowIcon());
    setModal(true);
    setAcceptDrops(true);

    // The working copy: entries and template only; slots and messages stay with the table.
    const AlarmTable& table = app_.model.alarms.table;
    working_.Template = table.Template;
    working_.NewAlarm = table.NewAlarm;
    working_.entries = table.entries;
    // The dialog needs an alarm for Entry() to return, so an empty table is shown as one alarm
    // made from NewAlarm. OK then stores that alarm as well.
    if (working_.entries.empty()) working_.entries.push_back(table.NewAlarm);
    working_.AlarmNumber = static_cast<std::int16_t>(working_.entries.size());
    // The companion arrays run parallel to the entries, so they get the same length here, with
    // blank contents in place of the table's own.
    working_.playerSlots.assign(working_.entries.size(), 0);
    working_.pendingMessages.assign(working_.entries.size(), PendingMessage{});
    // Kept so that the destructor can tell whether AlarmNo was changed elsewhere while the dialog
    // was open.
    openingAlarmNo_ = app_.model.settings.AlarmNo;
    // AlarmNo may name an alarm beyond a short table: the first alarm then.
    current_ = openingAlarmNo_ >= 0 && openingAlarmNo_ < working_.Count() ? openingAlarmNo_ : 0;
    // There are four pages, 0 to 3. The clamp keeps a remembered value outside them from being
    // used as an index.
    page_ = std::clamp(AlarmDialogLastPage(), 0, 3);

    BuildControls();
    Command(6101, 0);
    Command(155, 1);
    ShowPage(page_);
    Load();
    SelectCurrent();
    ApplyDialogBackground(this);
    StopTestPlay();
    // Room for the fullest page (a video's options, a relative date) from the
    // start, so that the dialog keeps its size while pages and types change.
    const int dpi = logicalDpiX();
    // The minimum is given for 96 dpi and scaled: at 144 dpi it becomes 1230 by 840. A larger size
    // hint wins over it.
    resize(sizeHint().expandedTo(QSize(820 * dpi / 96, 560 * dpi / 96)));
    if (app_.mainWindow) PlaceDialog(this, app_);
    tree_->setFocus();
    // Until here ShowTreeTip refuses, so no tip appears over a half-built dialog.
    opened_ = true;
}

// Runs after OK and Cancel alike. The widgets are still alive here, since the base class deletes
// them later, so StopTestPlay can still change the play icon.
AlarmDialog::~AlarmDialog() {
    app_.model.run.modalDialogOpen = false;
    StopTestPlay();
    // The selected alarm is remembered for the next opening unless something else set AlarmNo
    // meanwhile. After a cancelled addition it may lie beyond the table; the constructor then
    // starts at the first alarm.
    if (app_.model.settings.AlarmNo == openingAlarmNo_) app_.model.settings.AlarmNo = static_cast<std::int16_t>(current_);
    if (app_.windows.alarmDialog == this) app_.windows.alarmDialog = nullptr;
}

// The context holds the clock as it was at this moment, so it is made anew for each piece of work
// and not kept. It also points into the application's model, which must outlive it.
ScheduleContext AlarmDialog::Schedule() const {
    ScheduleContext ctx;
    ctx.ClockSeconds = app_.model.clock.ClockSeconds;
    ctx.ComputerBias = app_.clock.CurrentBiasMinutes();
    ctx.zones = &app_.model.zones;
    ctx.random = &app_.model.random;
    ctx.holidays = CurrentHolidayDays(app_.model.holidays, holidayDays_);
    return ctx;
}

bool AlarmDialog::Use24h() const { return app_.model.settings.Digital == 4; }

// --- Building ---------------------------------------------------------------------

void AlarmDialog::BuildControls() {
    auto* sides = new QHBoxLayout;
    sides->addWidget(BuildTreeSide(), 5);
    sides->addWidget(BuildAlarmSide(), 6);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    // Enter works as OK wherever the focused control does not use the key itself; the message
    // field does, for a new line.
    ok->setDefault(true);
    for (QPushButton* b : {ok, cancel}) b->setFont(DeriveFont(b->font(), 2, 400, false, false));
    connect(ok, &QPushButton::clicked, this, &AlarmDialog::Accept);
    connect(cancel, &QPushButton::clicked, this, &AlarmDialog::Reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides, 1);
    layout->addLayout(buttons);
}

QWidget* AlarmDialog::BuildTreeSide() {
    auto* side = new QWidget(this);
    const bool large = LargeIcons(app_);
    model_ = new AlarmTreeModel(large, this);
    // Called by the model when an alarm is dropped on a group. The entry's Group and the tree item
    // change together, because AlarmOfItem searches the entries while the user sees the items.
    // current_ is set before the selection, so OnSelection finds nothing to do and Load has to
    // follow.
    model_->dropped = [this](int alarm, int group) {
        if (alarm < 0 || alarm >= working_.Count()) return;
        working_.entries[static_cast<std::size_t>(alarm)].Group = static_cast<std::int16_t>(group);
        model_->MoveToGroup(alarm, group);
        current_ = alarm;
        SelectCurrent();
        Load();
    };
    tree_ = new QTreeView(side);
    tree_->setObjectName(QStringLiteral("tree"));
    tree_->setModel(model_);
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setDragDropMode(QAbstractItemView::DragDrop);
    tree_->setDefaultDropAction(Qt::MoveAction);
    tree_->setDragEnabled(true);
    tree_->setIconSize(QSize(large ? 24 : 16, large ? 24 : 16));
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    tree_->setMinimumWidth(260);
    // Connected after setModel, because setting a model gives the view a new selection model and a
    // connection to the earlier one would be lost.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        treeTip_->hide();  // no tip while the selection changes
        OnSelection(index);
    });
    // The tree's own info tip, with its sign and up to 480 pixels wide.
    treeTip_ = new SignedTip(this);
    treeTip_->setObjectName(QStringLiteral("treeTip"));
    // Installed on the viewport, not on the tree: mouse and tooltip events of a scrolling view
    // arrive there, and their positions are the ones indexAt expects. The viewport owns the
    // filter.
    tree_->viewport()->installEventFilter(new TreeTipFilter(
        [this](QPoint pos, QPoint global) { return ShowTreeTip(pos, global); }, [this] { treeTip_->hide(); },
        tree_->viewport()));
    // The item under the mouse is made current first, which moves current_ through OnSelection, so
    // that the menu's commands act on the alarm that was clicked.
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = tree_->indexAt(pos);
        if (!index.isValid()) return;  // beside the items
        tree_->setCurrentIndex(index);
        ShowEditMenu(tree_->viewport()->mapToGlobal(pos));
    });

    // The keys a tree of items usually takes: Insert adds, Delete deletes,
    // and the edit menu's cut, copy and paste.
    const struct { QKeySequence key; int id; } keys[] = {
        {QKeySequence(Qt::Key_Insert), 2101}, {QKeySequence::Delete, 2102}, {QKeySequence::Cut, 1124},
        {QKeySequence::Copy, 1121}, {QKeySequence::Paste, 1122}};
    for (const auto& k : keys) {
        // WidgetShortcut limits the keys to when the tree itself has the focus. With a wider
        // context Delete, Cut, Copy and Paste would be taken from the message field and change the
        // whole alarm instead of the text.
        auto* shortcut = new QShortcut(k.key, tree_, nullptr, nullptr, Qt::WidgetShortcut);
        // Copied for the lambda, because the key table is a local that is gone by the time a key
        // is pressed.
        const int id = k.id;
        connect(shortcut, &QShortcut::activated, this, [this, id] { ToolCommand(id); });
    }

    auto* bar = new QToolBar(side);
    bar->setObjectName(QStringLiteral("alarmToolbar"));
    const int size = large ? 36 : 24;
    bar->setIconSize(QSize(size, size));
    // The object name carries the command number, for example "tool2101" for adding an alarm.
    const auto add = [&](DialogSymbol symbol, const QString& name, int id) {
        QAction* a = bar->addAction(DialogSymbolIcon(symbol, size), name, this, [this, id] { ToolCommand(id); });
        a->setToolTip(name);
        a->setObjectName(QStringLiteral("tool%1").arg(id));
        return a;
    };
    add(DialogSymbol::Add, QStringLiteral("アラーム追加"), 2101);
    add(DialogSymbol::Remove, QStringLiteral("アラーム削除"), 2102);
    bar->addSeparator();
    add(DialogSymbol::Up, QStringLiteral("上に移動"), 2103);
    add(DialogSymbol::Down, QStringLiteral("下に移動"), 2104);
    bar->addSeparator();
    // Search and edit act only through their menus.
    const auto menuButton = [&](DialogSymbol symbol, const QString& name, QMenu* menu) {
        auto* b = new QToolButton(bar);
        b->setIcon(DialogSymbolIcon(symbol, size));
        b->setToolTip(name);
        b->setText(name);
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        bar->addWidget(b);
        return b;
    };
    auto* search = new QMenu(this);
    search->addAction(QStringLiteral("次のアラームに移動"), this, [this] { ToolCommand(142); });
    menuButton(DialogSymbol::Search, QStringLiteral("検索"), search)->setObjectName(QStringLiteral("search"));
    auto* edit = new QMenu(this);
    edit->setObjectName(QStringLiteral("editMenu"));
    edit->addAction(QStringLiteral("切り取り"), this, [this] { ToolCommand(1124); });
    edit->addAction(QStringLiteral("コピー"), this, [this] { ToolCommand(1121); });
    QAction* paste = edit->addAction(QStringLiteral("貼り付け"), this, [this] { ToolCommand(1122); });
    edit->addSeparator();
    edit->addAction(QStringLiteral("初期化"), this, [this] { ToolCommand(1123); });
    QAction* unsnooze = edit->addAction(kCancelSnoozeText, this, [this] { CancelSnooze(); });
    unsnooze->setObjectName(QStringLiteral("cancelSnooze"));
    // Asked each time the menu opens, since the clipboard changes outside the dialog. It checks
    // just the beginning of the text, so PasteAlarm can still refuse an incomplete alarm after the
    // item was enabled.
    connect(edit, &QMenu::aboutToShow, paste, [paste] { paste->setEnabled(ClipboardHasAlarm()); });
    // The item is there only for an alarm with a snooze. The tree's context menu is this same
    // menu, so the rule holds there too.
    connect(edit, &QMenu::aboutToShow, unsnooze, [this, unsnooze] {
        unsnooze->setVisible(!working_.entries.empty() && Entry().Snooze != 0);
    });
    menuButton(DialogSymbol::Edit, QStringLiteral("編集"), edit)->setObjectName(QStringLiteral("edit"));

    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(tree_, 1);
    layout->addWidget(bar);
    return side;
}

QWidget* AlarmDialog::BuildAlarmSide() {
    auto* side = new QWidget(this);
    on_ = new QCheckBox(QStringLiteral("&ON"), side);
    on_->setObjectName(QStringLiteral("on"));
    on_->setFont(DeriveFont(on_->font(), 2, 700, false, false));
    // clicked comes from the user and not from setChecked, so Load does not trigger it. The
    // exclusive-or flips the one bit and leaves the other flags in ON alone; it relies on Load
    // having made the box agree with the bit.
    connect(on_, &QCheckBox::clicked, this, [this] {
        if (loading_) return;
        Entry().ON ^= AlarmOnEnabled;
        Command(155, 0);
    });
    auto* sentence = new DoubleClickLabel(side);
    sentence->setObjectName(QStringLiteral("sentence"));
    sentence->setCursor(Qt::PointingHandCursor);
    sentence->setWordWrap(true);
    // Height for two lines is reserved, so that the controls below do not jump when a sentence
    // wraps.
    sentence->setMinimumHeight(fontMetrics().height() * 2 + 4);
    // Switches TimeDisp between 0 and 1. This is a program setting and not part of the working
    // copy, so Cancel does not undo it.
    sentence->doubleClicked = [this] {
        app_.model.settings.TimeDisp = static_cast<std::int16_t>((app_.model.settings.TimeDisp + 1) % 2);
        Command(155, 0);
    };
    sentence_ = sentence;

    auto* messageLabel = new QLabel(QStringLiteral("メッセージ(&M):"), side);
    message_ = new QPlainTextEdit(side);
    message_->setObjectName(QStringLiteral("message"));
    message_->setFixedHeight(fontMetrics().height() * 3 + 12);
    message_->setTabChangesFocus(true);
    messageLabel->setBuddy(message_);
    // setPlainText in Load also emits textChanged; without the loading_ test, showing an alarm
    // would write its message back and could cut it. Entries keep line breaks as CR LF while the
    // editor uses LF, so Load does the opposite conversion.
    connect(message_, &QPlainTextEdit::textChanged, this, [this] {
        if (loading_) return;
        QString text = message_->toPlainText();
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        // The limit applies after the conversion, so a line break takes two of the 259 places: 100
        // letters with two breaks count as 104.
        if (text.size() > 259) {
            text.truncate(259);
        }
        Entry().MES = text;
        // Just this alarm's line is redrawn. Its Next is left as it is, because typing a message
        // changes nothing in the schedule.
        RefreshLine(current_, app_.model.clock.ClockSeconds / 60, Schedule());
    });

    auto* icon = new DoubleClickLabel(side);
    icon->setObjectName(QStringLiteral("actionIcon"));
    icon->setCursor(Qt::PointingHandCursor);
    icon->setFixedSize(34, 34);
    // Uses the same test slot as TestPlay, so StopTestPlay ends this playback too. The volume is a
    // fixed 1000 here instead of the alarm's own.
    icon->doubleClicked = [this] {
        if (!player_.media || !player_.shell) return;
        PlayOrOpenArgs a = AlarmPlayArgs(Entry(), 1, 1000);
        a.clockX = app_.model.settings.xPosi;
        a.clockY = app_.model.settings.yPosi;
        PlayOrOpen(*player_.media, *player_.shell, MediaPlayer::TestSlot, a);
        testStarted_ = true;
        UpdatePlayIcon();
    };
    actionIcon_ = icon;
    fileLabel_ = new QLabel(QStringLiteral("ファイル(&F):"), side);
    folderLine_ = new QLabel(side);
    fileLine_ = new QLabel(side);
    folderLine_->setObjectName(QStringLiteral("folderLine"));
    fileLine_->setObjectName(QStringLiteral("fileLine"));
    for (QLabel* l : {folderLine_, fileLine_}) {
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setMinimumWidth(120);
    }
    const int buttonIcon = LargeIcons(app_) ? 24 : 16;
    const auto button = [&](DialogSymbol symbol, const char* name, const QString& text) {
        auto* b = new QToolButton(side);
        b->setObjectName(QLatin1String(name));
        b->setIcon(DialogSymbolIcon(symbol, buttonIcon));
        b->setText(text);
        b->setToolButtonStyle(symbol == DialogSymbol::Browse ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        return b;
    };
    browse_ = button(DialogSymbol::Browse, "browse", QStringLiteral("..."));
    clear_ = button(DialogSymbol::Clear, "clear", QStringLiteral("□"));
    play_ = button(DialogSymbol::Play, "play", QStringLiteral(">"));
    fileLabel_->setBuddy(browse_);
    connect(browse_, &QToolButton::clicked, this, &AlarmDialog::ChooseFile);
    // The entry is emptied first, since the path, the icon and the page are all refreshed after it
    // from the new state.
    connect(clear_, &QToolButton::clicked, this, [this] {
        Entry().File.clear();
        ShowPath();
        ShowActionIcon();
        if (pageWidget_) pageWidget_->FileChanged();
    });
    connect(play_, &QToolButton::clicked, this, &AlarmDialog::TestPlay);
    actionLine_ = new QLabel(side);
    actionLine_->setObjectName(QStringLiteral("actionLine"));

    auto* zoneLabel = new QLabel(QStringLiteral("タイム・ゾーン(&Z):"), side);
    zone_ = new QComboBox(side);
    zone_->setObjectName(QStringLiteral("zone"));
    zoneLabel->setBuddy(zone_);
    // This first item makes the list index equal to the entry's Zone: 0 is no zone and n is
    // zones.entries[n - 1]. An item inserted before it, or sorting the list, would break that.
    zone_->addItem(QStringLiteral("<<指定なし>>"));
    for (const auto& z : app_.model.zones.entries) zone_->addItem(z.Name);
    // activated is emitted for a choice by the user, not for setCurrentIndex, so loading an alarm
    // does not write its zone back.
    connect(zone_, &QComboBox::activated, this, [this](int item) {
        Entry().Zone = static_cast<std::int16_t>(item);
        Command(155, 0);
    });

    AddControlTips({{browse_, QStringLiteral("参照")},
                    {clear_, QStringLiteral("消去")},
                    {play_, QStringLiteral("テスト")},
                    {actionIcon_, QStringLiteral("ダブルクリックで開く")},
                    {sentence_, QStringLiteral("ダブルクリックで、\nアラーム時間/残り時間表示 切り替え")}});

    // The page toolbar above the separator, the page below it.
    auto* pageBar = new QHBoxLayout;
    pageBar->setSpacing(2);
    // The group is exclusive by default, so one page button is down at a time. Its ids are the
    // page numbers that ShowPage takes.
    pageButtons_ = new QButtonGroup(this);
    for (int p = 0; p < 4; ++p) {
        auto* b = new QToolButton(side);
        b->setObjectName(QStringLiteral("page%1").arg(p));
        b->setText(QString::fromUtf8(kPageTexts[p]));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFont(DeriveFont(b->font(), 2, 400, false, false));
        b->setToolTip(QStringLiteral("<b>%1</b><br>%2").arg(QString::fromUtf8(kPageTexts[p]).trimmed(),
                                                         QString::fromUtf8(kPageTips[p])));
        pageButtons_->addButton(b, p);
        pageBar->addWidget(b);
    }
    pageBar->addStretch(1);
    // idClicked does not follow from setChecked, so ShowPage can press the button of its page
    // without calling itself.
    connect(pageButtons_, &QButtonGroup::idClicked, this, [this](int p) { ShowPage(p); });
    auto* separator = new QFrame(side);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    grid->addWidget(actionIcon_, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(fileLabel_, 0, 1);
    grid->addWidget(folderLine_, 0, 2);
    grid->addWidget(fileLine_, 1, 2);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(browse_);
    fileButtons->addWidget(clear_);
    fileButtons->addWidget(play_);
    grid->addLayout(fileButtons, 0, 3, 2, 1, Qt::AlignTop);
    // Spans the columns of the file rows; ShowActionLine shows either this line or the file
    // controls.
    grid->addWidget(actionLine_, 2, 1, 1, 3);

    auto* zoneRow = new QHBoxLayout;
    zoneRow->addWidget(zoneLabel);
    zoneRow->addWidget(zone_, 1);

    auto* pageHolder = new QWidget(side);
    // ShowPage takes the parent for a new page from this layout's parentWidget, so the layout must
    // stay installed on pageHolder.
    pageArea_ = new QVBoxLayout(pageHolder);
    pageArea_->setContentsMargins(0, 3, 0, 0);

    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(on_);
    layout->addWidget(sentence_);
    layout->addWidget(messageLabel);
    layout->addWidget(message_);
    layout->addLayout(grid);
    layout->addLayout(zoneRow);
    layout->addSpacing(6);
    layout->addLayout(pageBar);
    layout->addWidget(separator);
    layout->addWidget(pageHolder, 1);
    return side;
}

// --- Commands ---------------------------------------------------------------------

void AlarmDialog::Command(int id, qint64 param) {
    switch (id) {
    case 155: RefreshTree(param == 1); break;
    case 501: Load(); break;
    case 502: SelectCurrent(); break;
    case 6101: BuildTree(); break;
    case cmd::SnoozesChanged: TakeLiveSnoozes(); break;
    default: break;
    }
}

void AlarmDialog::BuildTree() {
    // Groups that were open stay open.
    std::vector<bool> expanded(kGroupCount, false);
    // Read before Build, since rebuilding the model's rows loses what the view knew about them.
    // The constructor and ToolCommand send Command(155, 1) afterwards to set the lines.
    for (int g = 0; g < kGroupCount; ++g) expanded[static_cast<std::size_t>(g)] = tree_->isExpanded(model_->GroupIndex(g));
    model_->Build(working_);
    for (int g = 0; g < kGroupCount; ++g)
        if (expanded[static_cast<std::size_t>(g)]) tree_->expand(model_->GroupIndex(g));
}

void AlarmDialog::RefreshLine(int i, std::int64_t nowMin, const ScheduleContext& ctx) {
    if (i < 0 || i >= working_.Count()) return;
    const AlarmEntry& e = working_.entries[static_cast<std::size_t>(i)];
    // Next counts minutes on the clock of the alarm's zone. Taking off the zone's shift gives the
    // computer's clock, which nowMin uses: a Next of 1000 with a shift of 60 becomes 940.
    const std::int64_t local = e.Next - ctx.ZoneShiftMinutes(e.Zone);
    const TreeImagePair images = AlarmTreeImages(e, local, nowMin);
    QString line = AlarmTreeText(e, Use24h());
    // A ring put off by a snooze says so first on its alarm's line, where a long
    // schedule (a holiday rule) and message do not push it out of the tree.
    if (e.Snooze > 0 && (e.ON & AlarmOnEnabled)) line.prepend(SnoozingText(e.Snooze, Use24h()) + u' ');
    model_->SetLine(i, {line, images.normal, images.selected});
}

// Does nothing while ToolCommand is changing the list, when current_ and the entries may not
// match. The current alarm's Next is computed before the sentence and the lines, because both are
// made from it; the other lines use the Next they already have.
void AlarmDialog::RefreshTree(bool all) {
    if (editing_ || working_.entries.empty()) return;
    const ScheduleContext ctx = Schedule();
    next_ = FindNextAlarm(working_, ctx);
    Entry().Next = NextRingTime(working_, current_, ctx);
    ShowRingSentence();
    const std::int64_t nowMin = civil::FloorDiv(ctx.ClockSeconds, 60);
    if (all) {
        for (int i = 0; i < working_.Count(); ++i) RefreshLine(i, nowMin, ctx);
    } else {
        RefreshLine(current_, nowMin, ctx);
    }
    model_->SetNext(next_);
    // -1 tells the page that every line changed, otherwise it gets the index of the one that did.
    if (pageWidget_) pageWidget_->TreeLinesChanged(all ? -1 : current_);
}

void AlarmDialog::ShowRingSentence() {
    const ScheduleContext ctx = Schedule();
    const RingSentenceResult r = RingSentence(working_, current_, app_.model.settings.TimeDisp, ctx, Use24h());
    QFont f = DeriveFont(font(), 2, r.bold ? 700 : 400, false, false);
    sentence_->setFont(f);
    sentence_->setText(r.text);
    // The weekday of the coming ring colours the sentence.
    const AlarmEntry& e = Entry();
    QColor colour;
    const std::int64_t nowMin = civil::FloorDiv(ctx.ClockSeconds, 60);
    // A colour needs an alarm that would ring and a ring that is not past. Next is 0 when there is
    // none to come, and a ring due in this very minute still counts.
    if (RingTest(working_, current_) && e.Next != 0 && e.Next - ctx.ZoneShiftMinutes(e.Zone) >= nowMin) {
        // The day is taken from Next without the zone shift, so the colour follows the date in the
        // alarm's own zone. Next is in minutes, 1440 to a day: 2900 falls on day 2. Weekday 0
        // becomes red, 6 blue, and the rest keep the normal colour.
        const int weekday = civil::WeekdayFromDays(civil::FloorDiv(e.Next, 1440));
        if (weekday == 0) colour = QColor(215, 0, 0);
        if (weekday == 6) colour = QColor(0, 0, 215);
    }
    QPalette pal = sentence_->palette();
    // Without a weekday colour the dialog's own text colour is put back; otherwise the red or blue
    // of the alarm shown before would stay.
    pal.setColor(QPalette::WindowText, colour.isValid() ? colour : palette().color(QPalette::WindowText));
    sentence_->setPalette(pal);
}

// Fills the controls from Entry(), with loading_ set so that their change signals do not count as
// edits. It overwrites the page without reading it, so OnSelection calls the page's Read before
// coming here.
void AlarmDialog::Load() {
    loading_ = true;
    const AlarmEntry& e = Entry();
    on_->setChecked(e.ON & AlarmOnEnabled);
    ShowRingSentence();
    // A zone number that is not in the list, for instance after the list became shorter, shows an
    // empty box. The entry keeps its number until the user picks a zone.
    zone_->setCurrentIndex(e.Zone >= 0 && e.Zone < zone_->count() ? e.Zone : -1);
    ShowActionIcon();
    ShowPath();
    QString text = e.MES;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    message_->setPlainText(text);
    SetMessageEnabled(!(e.ON & AlarmOnNoMessage));
    ShowActionLine();
    if (pageWidget_) pageWidget_->Load();
    loading_ = false;
    // Choosing another alarm ends a test play.
    if (testStarted_) StopTestPlay();
}

// Setting the current index calls OnSelection, which returns at once because the item's alarm is
// already current_. The parent is expanded first, so that the line is visible for scrolling.
void AlarmDialog::SelectCurrent() {
    const QModelIndex index = model_->AlarmIndex(current_);
    if (!index.isValid()) return;
    tree_->expand(index.parent());
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
}

void AlarmDialog::OnSelection(const QModelIndex& index) {
    if (!index.isValid()) return;
    const int param = index.data(AlarmTreeModel::AlarmRole).toInt();
    const int chosen = AlarmOfItem(index);
    // A group heading goes on even when it stands for the alarm already shown, because its param
    // is not below kGroupParam.
    if (chosen == current_ && param < kGroupParam) return;
    // The page writes into the alarm that Entry() returns, so it must be read while current_ still
    // names the old one. One line later the input would land in the newly chosen alarm.
    if (pageWidget_) pageWidget_->Read();
    current_ = chosen;
    Load();
}

// Indexes outside the list are ignored. current_ changes before the selection does, so OnSelection
// loads nothing and Load is called here.
void AlarmDialog::GoTo(int index) {
    if (index < 0 || index >= working_.Count()) return;
    current_ = index;
    SelectCurrent();
    Load();
}

// An item's param below kGroupParam is an alarm's index; from there on it is a group heading, so
// kGroupParam + 2 is group 2. A heading stands for the first alarm in its group, found with Group
// reduced by kGroupCount as for the tree's moves. An empty group gives alarm 0.
int AlarmDialog::AlarmOfItem(const QModelIndex& index) const {
    const int param = index.data(AlarmTreeModel::AlarmRole).toInt();
    if (param < kGroupParam) return param;
    for (int i = 0; i < working_.Count(); ++i)
        if (working_.entries[static_cast<std::size_t>(i)].Group % kGroupCount == param - kGroupParam) return i;
    return 0;
}

// Returns false when there is nothing to show, upon which the filter hides a tip that may still be
// up from another item.
bool AlarmDialog::ShowTreeTip(QPoint pos, QPoint globalPos) {
    if (!opened_) return false;
    const QModelIndex index = tree_->indexAt(pos);
    if (!index.isValid()) return false;
    const int alarm = AlarmOfItem(index);
    if (alarm < 0 || alarm >= working_.Count()) return false;
    // The information sign while the alarm's next ring lies ahead on the
    // computer's clock, the warning sign when it has none to come.
    const AlarmEntry& e = working_.entries[static_cast<std::size_t>(alarm)];
    const ScheduleContext ctx = Schedule();
    const bool coming = e.Next != 0 && e.Next - ctx.ZoneShiftMinutes(e.Zone) > civil::FloorDiv(ctx.ClockSeconds, 60);
    treeTip_->SetContents(QStringLiteral("アラーム"), TipOf(alarm), !coming);
    treeTip_->ShowAt(globalPos);
    return true;
}

// Builds three lines: the ring time with its zone, the beginning of the message, and the action
// cut to 49 characters.
QString AlarmDialog::TipOf(int alarm) const {
    if (alarm < 0 || alarm >= working_.Count()) return {};
    const AlarmEntry& e = working_.entries[static_cast<std::size_t>(alarm)];
    const ScheduleContext ctx = Schedule();
    QString cell = RingCell(working_, alarm, app_.model.settings.TimeDisp, ctx, Use24h());
    if (e.Zone != 0) {
        const auto& zones = app_.model.zones.entries;
        QString name = QStringLiteral("-----");
        // Zone counts from 1, so zone 1 is entries[0]. A number beyond the list keeps the dashes.
        // A name of 25 characters shows its first 20 and three dots, inside quotes.
        if (e.Zone >= 1 && e.Zone <= static_cast<int>(zones.size())) {
            const QString& full = zones[static_cast<std::size_t>(e.Zone - 1)].Name;
            name = u'"' + full.left(20) + (full.size() > 20 ? QStringLiteral("...") : QString()) + u'"';
        }
        cell += QStringLiteral(" - ") + name;
    }
    // More is requested than the 40 characters shown, so that the length can tell whether
    // something was cut: a line of 43 shows 40 and three dots, one of 40 shows whole.
    const QString line = FirstLine(e.MES, 46);
    return cell + u'\n' + line.left(40) + (line.size() > 40 ? QStringLiteral("...") : QStringLiteral(" ")) + u'\n' +
           ActionText(e).left(49);
}

// --- Controls ---------------------------------------------------------------------

void AlarmDialog::ShowActionLine() {
    const AlarmEntry& e = Entry();
    actionLine_->setText(ActionLine(e.Action, e.ON & AlarmOnNoMessage));
    // File controls and action line exclude each other. The play button also stays for CD audio,
    // because TestPlay handles those two actions and returns for the rest.
    const bool file = e.Action == AlarmActionFile;
    actionLine_->setVisible(!file);
    for (QWidget* w : std::initializer_list<QWidget*>{fileLabel_, folderLine_, fileLine_, browse_, clear_})
        w->setVisible(file);
    play_->setVisible(file || e.Action == AlarmActionCdAudio);
}

void AlarmDialog::ShowActionIcon() {
    const AlarmEntry& e = Entry();
    const QString name = ActionIcon(e.File, e.Action);
    QIcon icon;
    if (name == kProgramIconName) icon = QApplication::windowIcon();
    else if (!name.isEmpty()) icon = QIcon::fromTheme(name);
    // A file whose theme icon cannot be found still gets a general one. Without a file, or with
    // another action, the icon stays null and the label is hidden, which also takes away its
    // double click.
    if (icon.isNull() && e.Action == AlarmActionFile && !e.File.isEmpty()) icon = QIcon::fromTheme(QStringLiteral("text-x-generic"));
    actionIcon_->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(32));
    actionIcon_->setVisible(!icon.isNull());
}

void AlarmDialog::ShowPath() {
    // Made once, on the first call, and kept for later dialogs; used when the application supplies
    // no folders of its own.
    static const std::unique_ptr<KnownFolders> fallback = MakeSystemKnownFolders();
    const KnownFolders& folders = app_.folders ? *app_.folders : *fallback;
    ShowPathInTwoLines(folderLine_, fileLine_, Entry().File, folders);
}

void AlarmDialog::SetMessageEnabled(bool enabled) { message_->setEnabled(enabled); }

void AlarmDialog::SetTestVolume(int volume) {
    // The players take their volume when they start, so a running test play
    // keeps its volume; the next test play starts at the new one.
    (void)volume;
}

void AlarmDialog::TakeFile(const QString& file) {
    // A name longer than the field would be cut into another file's name: not taken.
    if (Entry().Action != AlarmActionFile || file.isEmpty() || file.size() > kFileFieldMaxLength) return;
    Entry().File = file;
    ShowActionIcon();
    ShowPath();
    if (pageWidget_) pageWidget_->FileChanged();
}

// `path` goes in as the present file and comes back as the chosen one. When the choice is
// cancelled the entry is left untouched.
void AlarmDialog::ChooseFile() {
    QString path = Entry().File;
    if (!ChooseMediaFile(this, path, QStringLiteral("マルボリン・アラーム - ファイル指定"))) return;
    Entry().File = path;
    ShowActionIcon();
    ShowPath();
    if (pageWidget_) pageWidget_->FileChanged();
}

// The action decides what is played: a file at the alarm's own volume, or the CD at 1000. Without
// a player or a shell nothing happens.
void AlarmDialog::TestPlay() {
    if (!player_.media || !player_.shell) return;
    const AlarmEntry& e = Entry();
    PlayOrOpenArgs a;
    if (e.Action == AlarmActionFile) {
        a = AlarmPlayArgs(e, 0, e.Volume);
    } else if (e.Action == AlarmActionCdAudio) {
        a.file = QStringLiteral("cdaudio");
        a.videoSize = 0;
        a.restart = 0;
        a.volume = 1000;
    } else {
        return;
    }
    a.clockX = app_.model.settings.xPosi;
    a.clockY = app_.model.settings.yPosi;
    PlayOrOpen(*player_.media, *player_.shell, MediaPlayer::TestSlot, a);
    // Notes that the slot's playback belongs to this dialog. The icon asks the player itself,
    // because PlayOrOpen may have handed the file to the shell and left the slot idle.
    testStarted_ = true;
    UpdatePlayIcon();
}

void AlarmDialog::UpdatePlayIcon() {
    const bool playing = player_.media && player_.media->IsActive(MediaPlayer::TestSlot);
    play_->setIcon(DialogSymbolIcon(playing ? DialogSymbol::Stop : DialogSymbol::Play, LargeIcons(app_) ? 24 : 16));
}

void AlarmDialog::StopTestPlay() {
    // Closes the slot only for a test that this dialog started and that is still running. The flag
    // is cleared either way, so Load does not come back here for every alarm chosen.
    if (testStarted_ && player_.media && player_.media->IsActive(MediaPlayer::TestSlot))
        player_.media->Close(MediaPlayer::TestSlot);
    testStarted_ = false;
    if (play_) UpdatePlayIcon();
}

// A page exists only while it is shown. The old one is read before it is deleted, as its input
// would go with it, and the pointer is cleared so that nothing reaches the deleted page.
void AlarmDialog::ShowPage(int page) {
    page = std::clamp(page, 0, 3);
    if (pageWidget_) {
        pageWidget_->Read();
        delete pageWidget_;
        pageWidget_ = nullptr;
    }
    page_ = page;
    AlarmDialogLastPage() = page;
    // A click has pressed the button already; this is for the page that the constructor opens.
    if (QAbstractButton* b = pageButtons_->button(page)) b->setChecked(true);
    // The order must match kPageTexts and the button ids, since the page number is the index into
    // each.
    AlarmPage* (*const makers[])(AlarmDialog&, QWidget*) = {MakeAlarmDatePage, MakeAlarmActionPage,
                                                           MakeAlarmMessagePage, MakeAlarmOtherPage};
    pageWidget_ = makers[page](*this, pageArea_->parentWidget());
    pageArea_->addWidget(pageWidget_);
    // The page's controls send change signals while they are filled, and loading_ marks these as
    // not coming from the user.
    loading_ = true;
    pageWidget_->Load();
    loading_ = false;
}

// --- Tree toolbar and menus ---------------------------------------------------------

void AlarmDialog::ToolCommand(int id) {
    switch (id) {
    case 2101:
    case 2102:
    case 2103:
    case 2104: {
        // The page's input must be in its entry before the entries are added, removed or moved,
        // because afterwards current_ may name another alarm.
        if (pageWidget_) pageWidget_->Read();
        // Holds back RefreshTree while the list and current_ may disagree.
        editing_ = true;
        const int moved = id == 2101   ? AddAlarmAfter(working_, current_)
                          : id == 2102 ? DeleteAlarmAt(working_, current_)
                                       : MoveAlarm(working_, current_, id == 2103 ? -1 : 1);
        editing_ = false;
        // A negative result means that nothing was changed, so the tree and the selection stay as
        // they are.
        if (moved < 0) return;
        // From here current_ fits the new list. The tree is rebuilt before lines are set and an
        // item is selected, since both need the new rows.
        current_ = moved;
        BuildTree();
        Command(155, 1);
        SelectCurrent();
        Load();
        return;
    }
    case 142: {
        const int next = FindNextAlarm(working_, Schedule());
        // With no ring to come, the first alarm is chosen.
        current_ = next < 0 ? 0 : next;
        Load();
        SelectCurrent();
        return;
    }
    case 1121: CopyAlarm(Entry()); return;
    // Cutting copies the alarm and then resets it in place to NewAlarm, as 1123 does without the
    // copy. The alarm itself stays in the list; 2102 is the command that removes it.
    case 1124:
    case 1123:
    case 1122: {
        const int group = Entry().Group;
        if (id == 1124) CopyAlarm(Entry());
        if (id == 1122) {
            // A failed paste leaves the entry unchanged, so returning here needs no undoing. The
            // template fills in what older texts do not contain.
            if (!PasteAlarm(Entry(), working_.Template, static_cast<int>(app_.model.zones.entries.size()))) return;
        } else {
            Entry() = working_.NewAlarm;
        }
        // The tree follows a group that the new contents changed.
        if (Entry().Group != group) {
            model_->MoveToGroup(current_, Entry().Group % kGroupCount);
            SelectCurrent();
        }
        // Comes before Load, because it computes the Next from which Load shows the ring sentence.
        Command(155, 0);
        Load();
        return;
    }
    default: return;
    }
}

// The snooze is cleared in the working copy as well as in the running program: OK writes the
// working entries over the table and would otherwise bring it back.
void AlarmDialog::CancelSnooze() {
    if (working_.entries.empty() || Entry().Snooze == 0) return;
    Entry().Snooze = 0;
    // Taken back at once, so that it does not ring while the dialog is open;
    // the alarms keep their places while the table has its count.
    if (working_.Count() == app_.model.alarms.table.Count())
        if (auto it = app_.commands.find(cmd::CancelSnooze); it != app_.commands.end()) it->second(current_);
    RefreshTree(false);
}

void AlarmDialog::TakeLiveSnoozes() {
    // A ring put off or taken back meanwhile (a message window, the tray's
    // menu, the ring itself) is carried into the working copy, place by place.
    const AlarmTable& live = app_.model.alarms.table;
    // With different counts the places no longer correspond, and a snooze could land on another
    // alarm, so nothing is carried over.
    if (live.Count() != working_.Count()) return;
    // Only Snooze is copied; the user's other edits in the working copy stay. All lines are then
    // redrawn, because any of them may gain or lose its snooze text.
    for (int i = 0; i < live.Count(); ++i)
        working_.entries[static_cast<std::size_t>(i)].Snooze = live.entries[static_cast<std::size_t>(i)].Snooze;
    RefreshTree(true);
}

void AlarmDialog::ShowEditMenu(const QPoint& globalPos) {
    // Found by the object name given in BuildTreeSide; if the two names differ, the context menu
    // silently stops opening.
    if (auto* menu = findChild<QMenu*>(QStringLiteral("editMenu"))) menu->exec(globalPos);
}

// --- OK, Cancel, drops ----------------------------------------------------------------

void CommitAlarmEntries(AppContext& app, std::vector<AlarmEntry> entries, const ScheduleContext& ctx,
                        AlarmCompanions companions) {
    AlarmTable& table = app.model.alarms.table;
    // The comparison needs the old count, so it must come before the entries are replaced. With an
    // equal count Renew keeps the arrays too, and the resize below changes nothing.
    if (companions == AlarmCompanions::Renew && entries.size() != table.entries.size()) {
        // New companion arrays: running players play on unfollowed, pending messages go.
        table.playerSlots.assign(entries.size(), 0);
        table.pendingMessages.assign(entries.size(), PendingMessage{});
    } else {
        // Resizing keeps what belongs to the places that remain and gives added places an empty
        // slot and message.
        table.playerSlots.resize(entries.size(), 0);
        table.pendingMessages.resize(entries.size());
    }
    // From here the order matters: the entries and their count go in first, the rings are computed
    // from them, and only then is the table saved and the program told, so that both see the new
    // rings.
    table.entries = std::move(entries);
    table.AlarmNumber = static_cast<std::int16_t>(table.entries.size());
    RecomputeNextRings(table, ctx);
    // The store and the two callbacks are optional; without them the new entries still take effect
    // in the table.
    if (app.store) SaveAlarmStore(*app.store, app.model.alarms, true);
    if (app.hooks.findNextAlarm) app.hooks.findNextAlarm();
    if (app.alarmsChanged) app.alarmsChanged();
}

void AlarmDialog::Accept() {
    // Brings in the last input on the open page, which no change of page or alarm has read yet.
    if (pageWidget_) pageWidget_->Read();
    CommitAlarmEntries(app_, std::move(working_.entries), Schedule(), AlarmCompanions::Renew);
    working_.entries = app_.model.alarms.table.entries;  // the dialog's controls still read it until it closes
    accept();
}

// Commits nothing, and the working copy goes with the dialog. The destructor still stores the
// selected alarm in AlarmNo.
void AlarmDialog::Reject() {
    if (pageWidget_) pageWidget_->Read();
    reject();
}

void AlarmDialog::dragEnterEvent(QDragEnterEvent* e) {
    // Only tells whether the drop can carry a file at all; TakeFile checks the alarm's action and
    // the length of the name when it arrives.
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void AlarmDialog::dropEvent(QDropEvent* e) {
    const QList<QUrl> urls = e->mimeData()->urls();
    if (urls.isEmpty()) return;
    const QUrl& first = urls.first();
    // Of several dropped files the first is used. A local file is stored as a plain path, another
    // address as its full text.
    TakeFile(first.isLocalFile() ? first.toLocalFile() : first.toString());
    e->acceptProposedAction();
}

void ShowAlarmDialog(AppContext& app, AlarmTestPlayer player) {
    // One modal dialog at a time: the constructor sets this flag and the destructor clears it.
    if (app.model.run.modalDialogOpen) return;
    AlarmDialog dialog(app, player, app.mainWindow);
    // Set once the dialog is fully built, so that commands sent through this pointer find its
    // controls. The dialog lives on the stack until exec returns, and its destructor clears the
    // pointer.
    app.windows.alarmDialog = &dialog;
    dialog.exec();
}
