// The settings page "時計の文字": the date and time formats of the clock's
// digital text with a preview of each, and the switches for seconds, shadow,
// one line, four-digit years, the 0 o'clock form, Japanese words, era years
// and fiscal years with their start month. The clock repaints at every change.
#pragma once

#include "settings/ui/settings_page.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

namespace settings {

class TextFormatPage : public SettingsPage {
public:
    TextFormatPage(SettingsSession& session, QWidget* parent);

    QComboBox* DateList() const { return date_; }
    QComboBox* TimeList() const { return time_; }
    QComboBox* FiscalMonthList() const { return fiscalMonth_; }
    QCheckBox* Switch(int i) const { return switches_[i]; }
    QString PreviewText() const;

private:
    void Refresh();
    void Changed();

    QComboBox* date_ = nullptr;
    QComboBox* time_ = nullptr;
    QComboBox* fiscalMonth_ = nullptr;
    std::array<QCheckBox*, 8> switches_{};
    QLabel* preview_ = nullptr;
};

SettingsPage* MakeTextFormatPage(SettingsSession& session, QWidget* parent);

}  // namespace settings
