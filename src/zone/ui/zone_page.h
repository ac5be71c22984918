// The settings dialog's page 世界時計: the world clock window's display
// options, applied at once (the dialog's キャンセル puts them back), and the
// places, edited in a working copy that the dialog's "OK" commits.
#pragma once

#include "settings/ui/settings_page.h"
#include "zone/zone_place_editing.h"

#include <memory>

class QCheckBox;
class QProgressBar;
class QSlider;
class ZonePlaceEditor;

// The page's working copy of the places, shared by every page made during
// one session of the dialog and by its OK hook.
struct ZonePageState {
    ZoneWorkingList places;
    bool changed = false;
};

class ZonePage : public SettingsPage {
public:
    ZonePage(SettingsSession& session, QWidget* parent);
    void Command(int id, qint64 param) override;

    // The controls, for the tests.
    QCheckBox* showBox = nullptr;
    QCheckBox* frameBox = nullptr;
    QCheckBox* topBox = nullptr;
    QCheckBox* translucentBox = nullptr;
    QCheckBox* seeThroughBox = nullptr;
    QCheckBox* passThroughBox = nullptr;
    QCheckBox* mouseHideBox = nullptr;
    QSlider* hideLevel = nullptr;
    QCheckBox* shortBox = nullptr;
    QCheckBox* weekdayBox = nullptr;
    QCheckBox* animateBox = nullptr;
    QProgressBar* animatedSample = nullptr;
    QWidget* coloredSample = nullptr;
    ZonePlaceEditor* editor = nullptr;

private:
    void UpdateEnabling();
    std::shared_ptr<ZonePageState> state_;
};

// The page's state for the session: made, with its hooks, on first use.
std::shared_ptr<ZonePageState> ZonePageStateFor(SettingsSession& session);
