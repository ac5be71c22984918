// One world-clock entry and the zone list: up to eight places shown in the
// world clock window, each on a system zone or on a fixed offset set by hand,
// together with the world clock window's stored values.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

struct ZoneEntry {
    std::int32_t manualOffset = 0;   // stored as "qwDefTime": minutes east of UTC (Japan 540)
    QString Name;                    // at most 53 characters
    QString Comment;                 // at most 129 characters
    std::int16_t ZoneManual = 0;     // 0 = uses manualOffset, nonzero = uses a system zone
    std::int16_t ZoneListIndex = 0;  // list index (position in SortedOrder) of its system zone
    QString ZoneListKeyname;         // key name of its system zone, at most 127 characters
    std::int32_t currentOffset = 0;  // minutes east of UTC now; set by UpdateZoneOffsets, not stored

    bool UsesSystemZone() const { return ZoneManual != 0; }
};

// Field capacities in UTF-16 units, terminator included.
inline constexpr int kZoneNameCapacity = 54;
inline constexpr int kZoneCommentCapacity = 130;
inline constexpr int kZoneKeynameCapacity = 128;
inline constexpr int kZoneFontNameCapacity = 52;
inline constexpr int kMaxZoneEntries = 8;

inline const QString kDefaultZoneFontName = QStringLiteral("ＭＳ Ｐゴシック");

struct ZoneList {
    // ZoneNumber always equals entries.size() (0..8); the entries are in
    // display order, entry k in row k.
    std::int16_t ZoneNumber = 0;
    std::vector<ZoneEntry> entries;
    // True once the list has been read from the store (or made from the defaults).
    bool loaded = false;

    // Window values kept with the list.
    std::int16_t ZoneXPosi = 400;
    std::int16_t ZoneYPosi = 200;
    std::int16_t ZoneXSize = 320;
    std::int16_t ZoneYSize = 220;
    std::int32_t FontZoneSize = 13;
    QString FontZoneName = kDefaultZoneFontName;
    std::int32_t ZoneLinePosi = 4000;  // column divider, 1/10000 of the client width, 2000..8000
    std::int16_t ZoneCursor = 0;       // read, clamped and written back

    // Replaces the entries and keeps ZoneNumber in step.
    void SetEntries(std::vector<ZoneEntry> list) {
        entries = std::move(list);
        ZoneNumber = static_cast<std::int16_t>(entries.size());
    }
};

// The divider's allowed range.
inline std::int32_t ClampZoneLinePosi(std::int64_t v) {
    return static_cast<std::int32_t>(v < 2000 ? 2000 : v > 8000 ? 8000 : v);
}
