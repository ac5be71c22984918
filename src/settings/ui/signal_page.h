// The settings page "時報と音": the hourly time signal (on or off, its
// pattern, the half-hour B, sounds A and B) and the sounds of the five clock
// events. The signal values change live; the event sounds are working copies
// that "OK" commits. Wave files come from the chooser or are dropped on the
// part of the page they belong to.
#pragma once

#include "settings/ui/settings_page.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;

class SignalPage : public SettingsPage {
public:
    SignalPage(SettingsSession& session, QWidget* parent);
    void DropFilesAt(const QStringList& paths, QPoint pagePos) override;

    // The sound fields: 0 sound A, 1 sound B, 2 the chosen event's sound.
    struct Field {
        QLabel* folderLine = nullptr;
        QLabel* fileLine = nullptr;
        QToolButton* browse = nullptr;
        QToolButton* clear = nullptr;
        QToolButton* test = nullptr;
    };
    const Field& SoundField(int i) const { return fields_[std::size_t(i)]; }
    QCheckBox* SignalBox() const { return on_; }
    QComboBox* PatternList() const { return pattern_; }
    QCheckBox* HalfHourBox() const { return halfHour_; }
    QComboBox* EventList() const { return event_; }

    // Asks for a wave file (the chooser; tests replace it); false when cancelled.
    std::function<bool(QString& path, const QString& title)> chooseFile;
    // Plays a sound for the test buttons.
    std::function<void(const QString& path)> play;

private:
    QString& PathOf(int field);
    QString TitleOf(int field) const;
    void ShowPaths();
    void EnableSignal();

    std::array<Field, 3> fields_{};
    QCheckBox* on_;
    QComboBox* pattern_;
    QCheckBox* halfHour_;
    QComboBox* event_;
    QGroupBox* groupA_;
    QGroupBox* groupB_;
};

SettingsPage* MakeSignalPage(SettingsSession& session, QWidget* parent);
