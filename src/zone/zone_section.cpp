// The "TimeZone" section of a settings file.
#include "zone/zone_section.h"

#include "zone/zone_store.h"

namespace {

// Appends the 1-based position, padded to two digits, to the base name: Numbered("Name", 3) gives
// "Name03". The writer and the reader both build their entry keys here, so the two stay in step.
QString Numbered(const char* base, int position) {
    return QStringLiteral("%1%2").arg(QLatin1String(base)).arg(position, 2, 10, QLatin1Char('0'));
}

// ZoneProgress defaults to an empty std::function, and calling an empty one throws, hence the
// test. Writing and reading both report 9 steps for the window values plus 6 per entry, so a list
// of four adds up to 33.
void Advance(const ZoneProgress& progress, int steps) {
    if (progress) progress(steps);
}

void WriteInt(ProfileFile& f, const QString& key, std::int64_t v) {
    f.WriteString(kZoneSectionName, key, QString::number(v));
}

}  // namespace

void WriteZoneSection(ProfileFile& file, Registry& registry, const SystemZoneTable& table, ZoneList& list,
                      const ZoneProgress& progress) {
    table.Ensure();
    // Without this load, a list still holding its initial values would be written with no entries.
    // It is also why `list` is not const here.
    if (!list.loaded) ReadZoneStore(registry, table, list);
    WriteInt(file, QStringLiteral("ZoneXPosi"), list.ZoneXPosi);
    WriteInt(file, QStringLiteral("ZoneYPosi"), list.ZoneYPosi);
    WriteInt(file, QStringLiteral("ZoneXSize"), list.ZoneXSize);
    WriteInt(file, QStringLiteral("ZoneYSize"), list.ZoneYSize);
    Advance(progress, 4);
    WriteInt(file, QStringLiteral("ZoneNumber"), static_cast<std::int64_t>(list.entries.size()));
    WriteInt(file, QStringLiteral("ZoneCursor"), list.ZoneCursor);
    Advance(progress, 2);
    WriteInt(file, QStringLiteral("FontZoneSize"), list.FontZoneSize);
    file.WriteString(kZoneSectionName, QStringLiteral("FontZoneName"), list.FontZoneName);
    Advance(progress, 2);
    WriteInt(file, QStringLiteral("ZoneLinePosi"), list.ZoneLinePosi);
    Advance(progress, 1);
    // Positions start at 1, so entry 0 goes to "Name01" and its siblings. Numbered keys above the
    // count are not removed here; ReadZoneSection stops at ZoneNumber and does not look at them.
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const ZoneEntry& e = list.entries[i];
        const int pos = static_cast<int>(i) + 1;
        file.WriteString(kZoneSectionName, Numbered("Name", pos), e.Name);
        WriteInt(file, Numbered("qwDefTime", pos), e.manualOffset);
        file.WriteString(kZoneSectionName, Numbered("Comment", pos), e.Comment);
        WriteInt(file, Numbered("ZoneManual", pos), e.ZoneManual);
        WriteInt(file, Numbered("ZoneListIndex", pos), e.ZoneListIndex);
        file.WriteString(kZoneSectionName, Numbered("ZoneListKeyname", pos), e.ZoneListKeyname);
        Advance(progress, 6);
    }
}

void ReadZoneSection(const ProfileFile& file, Registry& registry, const SystemZoneTable& table, ZoneList& list,
                     const ZoneProgress& progress) {
    table.Ensure();
    const QString& s = kZoneSectionName;
    auto int16 = [&](const char* key, std::int16_t current) {
        // A missing key keeps the value the list already has; the cast keeps the low 16 bits of
        // what was read.
        return static_cast<std::int16_t>(file.GetInt(s, QLatin1String(key), current));
    };
    list.ZoneXPosi = int16("ZoneXPosi", list.ZoneXPosi);
    list.ZoneYPosi = int16("ZoneYPosi", list.ZoneYPosi);
    list.ZoneXSize = int16("ZoneXSize", list.ZoneXSize);
    list.ZoneYSize = int16("ZoneYSize", list.ZoneYSize);
    Advance(progress, 4);
    // Unlike the position and size above, missing font and divider values fall back on fixed
    // defaults, not on the list's present ones.
    list.FontZoneSize = file.GetInt(s, QStringLiteral("FontZoneSize"), 13);
    list.FontZoneName = file.GetString(s, QStringLiteral("FontZoneName"), kDefaultZoneFontName, kZoneFontNameCapacity);
    Advance(progress, 2);
    list.ZoneLinePosi = ClampZoneLinePosi(file.GetInt(s, QStringLiteral("ZoneLinePosi"), 4000));
    Advance(progress, 1);

    int number = file.GetInt(s, QStringLiteral("ZoneNumber"), static_cast<int>(list.entries.size()));
    // The count is held to 0..8 before it sizes the vector: 12 becomes 8 and -1 becomes 0. A
    // negative count cast to size_t would ask for a huge allocation.
    if (number >= kMaxZoneEntries) number = kMaxZoneEntries;
    if (number < 0) number = 0;
    // The unsigned cast sends negative values to the upper clamp: -1 reads as 65535 and ends as 8.
    int cursor = static_cast<std::uint16_t>(file.GetInt(s, QStringLiteral("ZoneCursor"), list.ZoneCursor));
    if (cursor >= kMaxZoneEntries) cursor = kMaxZoneEntries;
    list.ZoneCursor = static_cast<std::int16_t>(cursor);
    Advance(progress, 2);

    const int computerIndex = table.ComputerListIndex();
    std::vector<ZoneEntry> entries(static_cast<std::size_t>(number));
    for (int i = 0; i < number; ++i) {
        ZoneEntry& e = entries[static_cast<std::size_t>(i)];
        const int pos = i + 1;
        e.Name = file.GetString(s, Numbered("Name", pos), QString(), 52);
        e.manualOffset = file.GetInt(s, Numbered("qwDefTime", pos), 0);
        e.Comment = file.GetString(s, Numbered("Comment", pos), QString(), 128);
        // An entry lacking both this key and the next follows the computer's own zone: 1 selects a
        // system zone, and the index defaults to the computer's.
        e.ZoneManual = static_cast<std::int16_t>(file.GetInt(s, Numbered("ZoneManual", pos), 1));
        e.ZoneListIndex = static_cast<std::int16_t>(file.GetInt(s, Numbered("ZoneListIndex", pos), computerIndex));
        e.ZoneListKeyname = file.GetString(s, Numbered("ZoneListKeyname", pos), QString(), kZoneKeynameCapacity);
        Advance(progress, 6);
    }
    list.SetEntries(std::move(entries));
    list.loaded = true;
    // A file made on another computer stores the list indices of that
    // computer's zone list; the key names point the entries at the same zones
    // here at once rather than at the next start.
    ResolveZoneKeys(table, list);
    // Has to come after ResolveZoneKeys, so that the store receives the repaired indices.
    WriteZoneStore(registry, list, ZoneStoreMode::WithEntries);
}
