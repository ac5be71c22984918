// The dialog "マルボリン - 設定の読み込みと保存" (IniFileBox): the nine
// categories, the buttons that tick or clear them all, and "読み込み" and
// "保存", which ask for a file and hand the job to the runner.
#pragma once

#include "store/settings_categories.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QPushButton;
class SettingsFileRunner;
struct AppContext;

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

    // Asks for the file (default: the file dialogs); empty when cancelled.
    std::function<QString(SettingsJobKind kind)> chooseFile;

private:
    void ReadBoxes();
    void SetAll(bool on);
    void Run(SettingsJobKind kind);
    QString AskForFile(SettingsJobKind kind);

    AppContext& app_;
    SettingsFileRunner& runner_;
    SettingsCategories chosen_;
    std::array<QCheckBox*, SettingsCategoryCount> boxes_{};
    QPushButton* all_;
    QPushButton* none_;
    QPushButton* load_;
    QPushButton* save_;
};

// The main menu's command 991: opens the dialog modally.
void ShowSettingsFileDialog(AppContext& app, SettingsFileRunner& runner, QWidget* parent);
