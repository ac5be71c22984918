// The alarm dialog: every alarm edited at once on a working copy of the
// alarm table. On the left the tree of ten groups with its toolbar (add,
// delete, up, down, search, edit); on the right the controls every alarm has
// (ON, the ring sentence, message, file or action, zone) and one of four
// pages chosen with the page toolbar. "OK" makes the working copy the alarm
// table and writes the store; "キャンセル" drops it.
//
// Commands: 155 refresh (param 1: every tree item; the main window sends it
// at every minute change), 501 load the controls from the current alarm, 502
// select the current alarm's tree item, 6101 build the tree.
#pragma once

#include "alarm/alarm_entry.h"
#include "alarm/alarm_schedule.h"
#include "app/ui/command_target.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <vector>

struct AppContext;
class AlarmPage;
class AlarmTreeModel;
class MediaPlayer;
class Shell;
class SignedTip;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class QTreeView;
class QVBoxLayout;

// What the dialog plays its test with; both null where nothing may play (a grab).
struct AlarmTestPlayer {
    MediaPlayer* media = nullptr;
    Shell* shell = nullptr;
};

class AlarmDialog : public QDialog, public CommandTarget {
    Q_OBJECT
public:
    AlarmDialog(AppContext& app, AlarmTestPlayer player, QWidget* parent = nullptr);
    ~AlarmDialog() override;

    void Command(int id, qint64 param) override;

    // For the pages.
    AlarmTable& Working() { return working_; }
    int Current() const { return current_; }
    AlarmEntry& Entry() { return working_.entries[static_cast<std::size_t>(current_)]; }
    AppContext& App() { return app_; }
    ScheduleContext Schedule() const;
    bool Use24h() const;
    // Makes alarm `index` current, selects its tree item and loads it.
    void GoTo(int index);
    void ShowActionLine();
    void ShowActionIcon();
    void ShowPath();
    void ShowRingSentence();
    void SetMessageEnabled(bool enabled);
    // The test player's volume follows the action page's slider.
    void SetTestVolume(int volume);
    // The test play ended by itself: the play button shows "play" again.
    void TestPlayEnded() { UpdatePlayIcon(); }
    // Takes a file dropped on the dialog or a page (ignored unless the action is a file).
    void TakeFile(const QString& file);

    // The page shown, 0-3; the one shown last is shown again at the next opening.
    int Page() const { return page_; }
    void ShowPage(int page);
    AlarmPage* PageWidget() const { return pageWidget_; }
    // What the dialog has found to be the next alarm at its last refresh.
    int NextAlarm() const { return next_; }
    // The tree's info tip (title "アラーム"; the warning sign when the alarm
    // has no coming ring).
    const SignedTip& TreeTip() const { return *treeTip_; }

    // "OK" and "キャンセル".
    void Accept();
    void Reject();

    // Menu commands of the tree toolbar (add 2101, delete 2102, up 2103,
    // down 2104, next alarm 142, cut 1124, copy 1121, paste 1122, reset 1123).
    void ToolCommand(int id);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void BuildControls();
    QWidget* BuildTreeSide();
    QWidget* BuildAlarmSide();
    void BuildTree();
    void RefreshTree(bool all);
    void RefreshLine(int i, std::int64_t nowMin, const ScheduleContext& ctx);
    void Load();
    void SelectCurrent();
    void OnSelection(const QModelIndex& index);
    void ShowEditMenu(const QPoint& globalPos);
    // 「スヌーズを取り消す」 of the edit menu, and the put-off rings of the running clock taken in.
    void CancelSnooze();
    void TakeLiveSnoozes();
    void StopTestPlay();
    void TestPlay();
    void ChooseFile();
    void UpdatePlayIcon();
    QString TipOf(int alarm) const;
    // The alarm an item stands for: its own, or a group's first (0 when empty).
    int AlarmOfItem(const QModelIndex& index) const;
    // Shows the tree's info tip for the item at `pos`; false when there is none.
    bool ShowTreeTip(QPoint pos, QPoint globalPos);

    AppContext& app_;
    mutable std::shared_ptr<const HolidayDays> holidayDays_;
    AlarmTestPlayer player_;
    AlarmTable working_;
    int current_ = 0;
    int openingAlarmNo_ = 0;
    int next_ = -1;
    bool testStarted_ = false;
    bool editing_ = false;   // an add or delete in progress: refreshes wait
    bool opened_ = false;
    int page_ = 0;

    AlarmTreeModel* model_ = nullptr;
    QTreeView* tree_ = nullptr;
    SignedTip* treeTip_ = nullptr;
    QCheckBox* on_ = nullptr;
    QLabel* sentence_ = nullptr;
    QPlainTextEdit* message_ = nullptr;
    QLabel* actionIcon_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QLabel* folderLine_ = nullptr;
    QLabel* fileLine_ = nullptr;
    QToolButton* browse_ = nullptr;
    QToolButton* clear_ = nullptr;
    QToolButton* play_ = nullptr;
    QLabel* actionLine_ = nullptr;
    QComboBox* zone_ = nullptr;
    QButtonGroup* pageButtons_ = nullptr;
    QVBoxLayout* pageArea_ = nullptr;
    AlarmPage* pageWidget_ = nullptr;  // a child of the page area
    bool loading_ = false;
};

// The page shown at the next opening (kept while the program runs).
int& AlarmDialogLastPage();

// What "OK" does with the edited alarms, for the dialog and the clock's
// scripts alike: they become the alarm table, every next ring is computed,
// the store written and the next alarm found again. The players and pending
// messages stay with their alarms when `Keep` (the alarms kept their
// numbers); with `Renew` a table of another length gets new, empty ones.
enum class AlarmCompanions { Keep, Renew };
void CommitAlarmEntries(AppContext& app, std::vector<AlarmEntry> entries, const ScheduleContext& ctx,
                        AlarmCompanions companions);

// Opens the dialog modally over the main clock window, unless a modal dialog is open.
void ShowAlarmDialog(AppContext& app, AlarmTestPlayer player);
