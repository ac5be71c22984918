// The settings dialog's selector: one slot per button, with its label, its
// tooltip (title, line break, description) and its picture in the selector's
// picture strip. Slots 1, 8 and 12 are separators.
#pragma once

#include <QString>

inline constexpr int kSettingsSlotCount = 17;

struct SettingsSlot {
    bool separator = true;
    QString label;
    QString tip;       // "title \ndescription"
    int picture = -1;  // index in the picture strip
};

SettingsSlot SettingsSlotAt(int slot);
// The selector button's command identifier (1001 + slot) and back (-1 when not a page slot).
inline int SelectorCommand(int slot) { return 1001 + slot; }
int SlotOfSelectorCommand(int id);

// The tooltip's title (the caption up to its line break, at most 49
// characters) and its text (after the line break).
struct SlotTip {
    QString title, text;
};
SlotTip SplitSlotTip(const QString& tip);
