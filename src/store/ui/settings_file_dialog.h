// The dialog "マルボリン - 設定の読み込みと保存" (IniFileBox): the nine
// categories, the buttons that tick or clear them all, and "読み込み" and
// "保存", which ask for a file and hand the job to the runner; "iCalendar の
// 読み込み" adds a calendar's events as alarms.
#pragma once

#include "store/settings_categories.h"

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;
class SettingsFileRunner;
struct AppContext;
struct GrabScene;

class SettingsFileDialog : public QDialog {
    Q_OBJECT
public:
    SettingsFileDialog(AppContext& app, SettingsFileRunner& runner, QWidget* parent);
    ~SettingsFileDialog() override;

    SettingsCategories Chosen() const { return chosen_; }
    QCheckBox* Box(SettingsCategory c) const { return boxes_[c]; }
    QPushButton* LoadButton() const { return load_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* AllButton() const { return all_; }
    QPushButton* NoneButton() const { return none_; }
    QPushButton* CalendarButton() const { return calendar_; }
    // The group of the imported alarms: item 0 the first with room, then グループ1..10.
    QComboBox* CalendarGroup() const { return calendarGroup_; }

    // Asks for the file (default: the file dialogs); empty when cancelled.
    std::function<QString(SettingsJobKind kind)> chooseFile;
    // Asks for the iCalendar file to import (default: the file dialog).
    std::function<QString()> chooseCalendarFile;

private:
    void ReadBoxes();
    void SetAll(bool on);
    void Run(SettingsJobKind kind);
    QString AskForFile(SettingsJobKind kind);
    void ImportCalendar();

    AppContext& app_;
    SettingsFileRunner& runner_;
    SettingsCategories chosen_;
    std::array<QCheckBox*, SettingsCategoryCount> boxes_{};
    QPushButton* all_;
    QPushButton* none_;
    QPushButton* load_;
    QPushButton* save_;
    QPushButton* calendar_;
    QComboBox* calendarGroup_;
};

// The main menu's command 991: opens the dialog modally.
void ShowSettingsFileDialog(AppContext& app, SettingsFileRunner& runner, QWidget* parent);

// --grab --window settingsfiles: the dialog as the clock shows it.
std::optional<QImage> GrabSettingsFileDialog(GrabScene& scene, const QString& arg);
