// The colour and font page's tree: six groups of colour-table entries, each
// with the font of the window it belongs to, which of the font's options that
// window offers, and the commands that tell the window about a change.
#pragma once

#include "app/model.h"

#include <QString>
#include <array>
#include <vector>

namespace settings {

enum class ColorGroupId { Clock, Message, Timer, Calendar, DayCalendar, WorldClock };
inline constexpr int kColorGroupCount = 6;

struct ColorEntryLabel {
    int index;            // entry of the colour table
    const char* label;
};

// Which font controls the group's window offers.
struct FontOptions {
    bool bold = true, italic = true, underline = true, size = true;
};

struct ColorGroup {
    ColorGroupId id;
    const char* name;
    std::vector<ColorEntryLabel> entries;
    FontOptions offered;
    int fontCommand;      // sent to the group's window after a font change (0: the clock repaints)
    int colorCommand;     // after a colour change
};

const std::array<ColorGroup, kColorGroupCount>& ColorGroups();
// The group that shows colour entry `index`; null for the entries kept off the page (20-25).
const ColorGroup* GroupOfEntry(int index);
const ColorGroup& Group(ColorGroupId id);

// The font of a group's window as the page's controls show it.
struct GroupFont {
    QString face;
    bool bold = false, italic = false, underline = false;
    int size = 0;
    bool operator==(const GroupFont&) const = default;
};

inline constexpr int kFontSizeMin = 8;
inline constexpr int kFontSizeMax = 100;

GroupFont ReadGroupFont(const Model& m, ColorGroupId id);
// Writes the options the group offers (the others keep their stored values).
void WriteGroupFont(Model& m, ColorGroupId id, const GroupFont& font);

// The sample text shown under the tree for the group's entries, empty for the
// clock's own group. `year`, `month` are the current date's.
QString GroupSampleText(const AppSettings& s, ColorGroupId id, int year, int month, int minute, int second);

// The entry whose colour fills the sample behind an entry, and the entry of
// its text colour (-1: no text).
int SampleBackgroundEntry(int index);
int SampleTextEntry(int index);

}  // namespace settings
