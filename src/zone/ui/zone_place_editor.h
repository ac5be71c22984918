// The editor of the world clock's places, shared by the zone editor dialog
// and the settings page 世界時計: the tree of places with add, delete, up and
// down, the name and comment, the system zone or a manual offset, the time
// there now and its daylight saving. Works on a working list only; its owner
// commits it.
#pragma once

#include "app/ui/app_context.h"
#include "zone/zone_place_editing.h"

#include <QWidget>
#include <functional>
#include <memory>

class LocaleFormat;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QToolButton;
class QTreeWidget;

class ZonePlaceEditor : public QWidget {
    Q_OBJECT
public:
    ZonePlaceEditor(AppContext& ctx, std::shared_ptr<ZoneWorkingList> places, QWidget* parent);
    ~ZonePlaceEditor() override;

    // Called after every change of the working list.
    std::function<void()> changed;

    // The time label again (the world clock's minute).
    void RefreshTime();

    // The controls, for the tests.
    QTreeWidget* tree = nullptr;
    QToolButton* addButton = nullptr;
    QToolButton* deleteButton = nullptr;
    QToolButton* upButton = nullptr;
    QToolButton* downButton = nullptr;
    QLabel* timeLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    QCheckBox* manualBox = nullptr;
    QLabel* offsetLabel = nullptr;
    QSpinBox* hoursSpin = nullptr;
    QSpinBox* minutesSpin = nullptr;
    QListWidget* zoneList = nullptr;
    QLineEdit* commentEdit = nullptr;
    QLabel* daylightLabel = nullptr;

private:
    void FillTree();
    void ShowEntry();
    void Changed();
    void Select(int index);

    AppContext& ctx_;
    std::shared_ptr<ZoneWorkingList> places_;
    std::unique_ptr<LocaleFormat> format_;
    bool rebuilding_ = false;
};
