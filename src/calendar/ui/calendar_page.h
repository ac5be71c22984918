// The settings page カレンダー: the calendar window's layout, leftmost
// weekday, options, information strip, translucency and mouse-approach
// opacity, changed at once on an open calendar window, and the holiday file,
// chosen in the session's working copy that "OK" commits.
#pragma once

#include "settings/ui/settings_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

class CalendarPage : public SettingsPage {
public:
    CalendarPage(SettingsSession& session, QWidget* parent);

    // A file chosen with "..." (full path) or the shipped file with "□".
    void SetHolidayFile(const QString& path);
    void ResetHolidayFile();
    // The path lines as shown.
    QString FolderLine() const;
    QString FileLine() const;

private:
    QCheckBox* AddCheck(int id, const QString& label, bool checked, const std::function<void(bool)>& changed);
    void ShowPath();
    void ChooseFile();
    void UpdatePassThroughEnabled();
    QWidget* Calendar() const;
    // Closes the open calendar window and opens it again (a new layout or
    // see-through background takes effect only in a new window).
    void ReopenCalendar();
    void ShowCurrentMonth();

    QCheckBox* passThrough_ = nullptr;
    QLabel* folderLine_ = nullptr;
    QLabel* fileLine_ = nullptr;
};

SettingsPage* MakeCalendarPage(SettingsSession& session, QWidget* parent);
