/*
 * Lets the user choose how the clock's digital text is written. Each control's handler writes one
 * value to the settings and calls Changed, which runs Refresh to load the controls and the preview
 * from the settings again and then has the clock redrawn. The settings are thus the single source,
 * and the widgets only mirror them. The handlers listen to signals that setCurrentIndex and
 * setChecked do not send, so loading the controls does not set them off.
 */
#include "settings/ui/text_format_page.h"

#include "face/digital_text.h"
#include "face/year_text.h"
#include "settings/text_format_options.h"
#include "settings/ui/look_page_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace settings {

namespace {

// The list index is stored as Date, and that of the list below as Digital, so reordering either
// list would change what a stored value means.
const char* const kDateFormats[] = {"表示しない", "コントロールパネル", "月/日/年 週", "日/月/年 週", "年 月/日 週",
                                    "週 月/日/年"};
const char* const kTimeFormats[] = {"表示しない", "コントロールパネル", "AM 11:25", "11:25 AM", "23:34"};

}  // namespace

TextFormatPage::TextFormatPage(SettingsSession& session, QWidget* parent) : SettingsPage(session, parent) {
    auto* top = new QVBoxLayout(this);
    auto* formatBox = new QGroupBox(QStringLiteral("形式"), this);
    auto* grid = new QGridLayout(formatBox);
    auto* dateLabel = new QLabel(QStringLiteral("日付(&D):"), formatBox);
    auto* timeLabel = new QLabel(QStringLiteral("時間(&T):"), formatBox);
    date_ = new QComboBox(formatBox);
    time_ = new QComboBox(formatBox);
    for (const char* t : kDateFormats) date_->addItem(QString::fromUtf8(t));
    for (const char* t : kTimeFormats) time_->addItem(QString::fromUtf8(t));
    dateLabel->setBuddy(date_);
    timeLabel->setBuddy(time_);
    grid->addWidget(dateLabel, 0, 0);
    grid->addWidget(date_, 0, 1);
    grid->addWidget(timeLabel, 1, 0);
    grid->addWidget(time_, 1, 1);
    grid->setColumnStretch(1, 1);
    preview_ = new QLabel(formatBox);
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setMinimumHeight(44);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setToolTip(QStringLiteral("時計の文字の見本"));
    grid->addWidget(preview_, 2, 0, 1, 2);
    top->addWidget(formatBox);

    auto* switchBox = new QGroupBox(QStringLiteral("表示"), this);
    auto* sw = new QGridLayout(switchBox);
    const auto& table = FormatSwitches();
    // Two columns: switch 5 lands in row 2, column 1. The array switches_ has eight places, so the
    // table may not grow past eight; eight switches fill rows 0 to 3, which is why the month goes
    // in row 4.
    for (int i = 0; i < int(table.size()); ++i) {
        switches_[i] = new QCheckBox(QString::fromUtf8(table[i].label), switchBox);
        sw->addWidget(switches_[i], i / 2, i % 2);
        connect(switches_[i], &QCheckBox::clicked, this, [this, i](bool on) {
            SetSwitch(settings(), FormatSwitches()[i], on);
            Changed();
        });
    }
    auto* fiscalLabel = new QLabel(QStringLiteral("年度開始月"), switchBox);
    fiscalMonth_ = new QComboBox(switchBox);
    for (int m = 1; m <= 12; ++m) fiscalMonth_->addItem(QStringLiteral("%1月").arg(m));
    fiscalLabel->setBuddy(fiscalMonth_);
    auto* fiscalRow = new QHBoxLayout;
    fiscalRow->addWidget(fiscalLabel);
    fiscalRow->addWidget(fiscalMonth_);
    fiscalRow->addStretch(1);
    sw->addLayout(fiscalRow, 4, 0, 1, 2);
    auto* note = new QLabel(QStringLiteral("※ 年度開始月は、時計・カレンダー・日めくりの年度表示に共通です。"), switchBox);
    note->setWordWrap(true);
    sw->addWidget(note, 5, 0, 1, 2);
    top->addWidget(switchBox);
    top->addStretch(1);

    connect(date_, &QComboBox::activated, this, [this](int i) {
        settings().Date = static_cast<std::int16_t>(i);
        Changed();
    });
    connect(time_, &QComboBox::activated, this, [this](int i) {
        settings().Digital = static_cast<std::int16_t>(i);
        Changed();
    });
    connect(fiscalMonth_, &QComboBox::activated, this, [this](int i) {
        // List entries count from 0 and months from 1: index 3 is stored as month 4, and Refresh
        // subtracts the 1 again.
        SetFiscalStartMonth(settings().ClockOption, i + 1);
        Changed();
    });
    Refresh();
}

QString TextFormatPage::PreviewText() const {
    const AppSettings& s = settings();
    const civil::SystemTime t = model().clock.ClockTime;
    const auto locale = MakeSystemLocaleFormat();
    const QString date = face::FormatDateText(s, t, face::ClockYearText(s, t, model().holidays.eras), *locale);
    const QString time = face::FormatTimeText(s, t, s.AdjustOffset() != 0, *locale);
    // With this bit set, FormatOneLineText joins the date and time; otherwise they take a line
    // each, and an empty one leaves no blank line behind.
    if (s.ClockOption & 0x10) return face::FormatOneLineText(s, date, time);
    if (date.isEmpty()) return time;
    if (time.isEmpty()) return date;
    return date + u'\n' + time;
}

void TextFormatPage::Refresh() {
    const AppSettings& s = settings();
    {
        // Keeps any listener to currentIndexChanged quiet while the stored values are loaded.
        const QSignalBlocker a(date_), b(time_), c(fiscalMonth_);
        // A stored 9 shows the last entry, 5, and a stored -1 the first; the setting itself is not
        // corrected here.
        date_->setCurrentIndex(std::clamp<int>(s.Date, 0, date_->count() - 1));
        time_->setCurrentIndex(std::clamp<int>(s.Digital, 0, time_->count() - 1));
        fiscalMonth_->setCurrentIndex(FiscalStartMonth(s.ClockOption) - 1);
    }
    const auto& table = FormatSwitches();
    for (int i = 0; i < int(table.size()); ++i) {
        const QSignalBlocker block(switches_[i]);
        switches_[i]->setChecked(SwitchOn(s, table[i]));
    }
    preview_->setText(PreviewText());
}

void TextFormatPage::Changed() {
    Refresh();
    RedrawClock(session_);
}

SettingsPage* MakeTextFormatPage(SettingsSession& session, QWidget* parent) {
    return new TextFormatPage(session, parent);
}

}  // namespace settings
