// The four pages of the alarm dialog (date, action, message, other). Each
// edits the dialog's current alarm directly and tells the dialog to refresh
// where the ring time may have changed. A page is made when it is chosen and
// destroyed when another is.
#pragma once

#include <QWidget>

class AlarmDialog;
class QSpinBox;
class QWheelEvent;

// Number fields beside spin arrows take no typing: only the arrows change them.
void ArrowsOnly(QSpinBox* spin);

class AlarmPage : public QWidget {
    Q_OBJECT
public:
    AlarmPage(AlarmDialog& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {}
    // Fills the controls from the current alarm.
    virtual void Load() = 0;
    // Reads controls that are not written back at once (the date page).
    virtual void Read() {}
    // The alarm's file changed (the action page's type text and options).
    virtual void FileChanged() {}
    // The tree's line of alarm `line` changed, or every line (-1: alarms
    // added, deleted or moved); the date page's list of relative targets
    // follows it.
    virtual void TreeLinesChanged(int line) { (void)line; }

protected:
    void wheelEvent(QWheelEvent* e) override;
    AlarmDialog& dialog_;
};

AlarmPage* MakeAlarmDatePage(AlarmDialog& dialog, QWidget* parent);
AlarmPage* MakeAlarmActionPage(AlarmDialog& dialog, QWidget* parent);
AlarmPage* MakeAlarmMessagePage(AlarmDialog& dialog, QWidget* parent);
AlarmPage* MakeAlarmOtherPage(AlarmDialog& dialog, QWidget* parent);
