// The zone list in the settings store ("TimeZone" key and its entry subkeys).
#include "zone/zone_store.h"

#include <algorithm>

namespace {

// Path of one entry's subkey, named by its 1-based position in two digits: entry 0 of the list is
// position 1 and lives under "01".
QString EntryKey(int position) {
    return kZoneStoreKey + u'\\' + QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'));
}

// A text value cut to a field of `capacity` units (terminator included);
// false when the value is missing or not a text.
bool ReadCutText(const Registry& r, const QString& path, const QString& name, int capacity, QString& out) {
    // The capacity counts the terminator, the registry call takes characters: a name field of 54
    // is cut to 53.
    return r.ReadCutString(path, name, capacity - 1, out);
}

// Leaves `out` untouched when the value is missing, so callers put the default into the variable
// first. The unsigned value is reinterpreted as signed, which brings negative offsets back:
// 0xFFFFFE98 reads as -360.
bool ReadInt(const Registry& r, const QString& path, const QString& name, std::int32_t& out) {
    std::uint32_t v = 0;
    if (!r.ReadDword(path, name, v)) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

// Also keeps the field's present value when nothing is stored. Narrowing to the low 16 bits undoes
// the sign extension made on writing: -5 is stored as 0xFFFFFFFB and returns as -5.
void ReadInt16(const Registry& r, const QString& path, const QString& name, std::int16_t& field) {
    std::int32_t v = 0;
    if (ReadInt(r, path, name, v)) field = static_cast<std::int16_t>(v);
}

// 16-bit fields are stored sign-extended.
bool WriteInt(Registry& r, const QString& path, const QString& name, std::int32_t v) {
    return r.WriteDword(path, name, static_cast<std::uint32_t>(v));
}

// Every entry made here uses its system zone (ZoneManual = 1). `listIndex` is only a starting
// value, since positions depend on the computer's zone list; ResolveZoneKeys later corrects it
// through `keyName`.
ZoneEntry MakeEntry(const char16_t* name, const char16_t* comment, std::int32_t offset, std::int16_t listIndex,
                    const char* keyName) {
    ZoneEntry e;
    e.Name = QString::fromUtf16(name);
    e.Comment = QString::fromUtf16(comment);
    e.manualOffset = offset;
    e.ZoneManual = 1;
    e.ZoneListIndex = listIndex;
    e.ZoneListKeyname = QString::fromLatin1(keyName);
    return e;
}

}  // namespace

std::vector<ZoneEntry> DefaultZoneEntries() {
    // New York's manual offset is -360, as the defaults have always been
    // written; the entry uses its system zone, so the value shows only when
    // the entry is switched to a manual offset.
    return {
        MakeEntry(u"日本", u"マルボリン、発祥地", 540, 82, "Tokyo Standard Time"),
        MakeEntry(u"ロンドン", u"イギリス", 0, 36, "GMT Standard Time"),
        MakeEntry(u"北京", u"中国", 480, 76, "China Standard Time"),
        MakeEntry(u"ニューヨーク", u"アメリカ", -360, 13, "Eastern Standard Time"),
    };
}

void ReadZoneStore(Registry& registry, const SystemZoneTable& table, ZoneList& list) {
    const QString& key = kZoneStoreKey;
    // The existence of the key alone decides whether this is a first start. The defaults are
    // written at once, so the next read finds the key and takes the path below.
    if (!registry.KeyExists(key)) {
        list.SetEntries(DefaultZoneEntries());
        list.loaded = true;
        WriteZoneStore(registry, list, ZoneStoreMode::WithEntries);
        list.FontZoneName = kDefaultZoneFontName;
        return;
    }

    ReadInt16(registry, key, QStringLiteral("ZoneXPosi"), list.ZoneXPosi);
    ReadInt16(registry, key, QStringLiteral("ZoneYPosi"), list.ZoneYPosi);
    ReadInt16(registry, key, QStringLiteral("ZoneXSize"), list.ZoneXSize);
    ReadInt16(registry, key, QStringLiteral("ZoneYSize"), list.ZoneYSize);
    ReadInt(registry, key, QStringLiteral("FontZoneSize"), list.FontZoneSize);
    if (!ReadCutText(registry, key, QStringLiteral("FontZoneName"), kZoneFontNameCapacity, list.FontZoneName))
        list.FontZoneName = kDefaultZoneFontName;
    // A missing value leaves the list's own, and the clamp then applies in either case: a stored
    // 9000 becomes 8000.
    ReadInt(registry, key, QStringLiteral("ZoneLinePosi"), list.ZoneLinePosi);
    list.ZoneLinePosi = ClampZoneLinePosi(list.ZoneLinePosi);

    // A key without ZoneNumber counts as four entries, the size of the default list. The clamp
    // runs before the number sizes the vector, so neither a negative nor an oversized stored value
    // reaches the allocation.
    std::int32_t number = 4;
    ReadInt(registry, key, QStringLiteral("ZoneNumber"), number);
    number = std::clamp(number, 0, kMaxZoneEntries);
    std::int32_t cursor = 0;
    ReadInt(registry, key, QStringLiteral("ZoneCursor"), cursor);
    if (cursor >= kMaxZoneEntries) cursor = kMaxZoneEntries;
    list.ZoneCursor = static_cast<std::int16_t>(cursor);

    const std::int16_t computerIndex = static_cast<std::int16_t>(table.ComputerListIndex());
    std::vector<ZoneEntry> entries(static_cast<std::size_t>(number));
    for (int i = 0; i < number; ++i) {
        ZoneEntry& e = entries[static_cast<std::size_t>(i)];
        const QString sub = EntryKey(i + 1);
        ReadCutText(registry, sub, QStringLiteral("Name"), kZoneNameCapacity, e.Name);
        ReadInt(registry, sub, QStringLiteral("qwDefTime"), e.manualOffset);
        ReadCutText(registry, sub, QStringLiteral("Comment"), kZoneCommentCapacity, e.Comment);
        // When this value is missing the entry keeps 0 and so uses its manual offset.
        // ReadZoneSection differs: there a missing ZoneManual means 1, a system zone.
        ReadInt16(registry, sub, QStringLiteral("ZoneManual"), e.ZoneManual);
        // Preset for ReadInt16, which changes the index only if one is stored.
        e.ZoneListIndex = computerIndex;
        ReadInt16(registry, sub, QStringLiteral("ZoneListIndex"), e.ZoneListIndex);
        ReadCutText(registry, sub, QStringLiteral("ZoneListKeyname"), kZoneKeynameCapacity, e.ZoneListKeyname);
    }
    list.SetEntries(std::move(entries));
    list.loaded = true;
}

// Each result is gathered with `&=`, which does not short-circuit, so one failed write does not
// stop those after it; the return value is true only if all succeeded. `batch` lives until the
// function returns and so spans every write.
bool WriteZoneStore(Registry& registry, const ZoneList& list, ZoneStoreMode mode) {
    const QString& key = kZoneStoreKey;
    RegistryBatch batch(registry);
    if (!registry.CreateKey(key)) return false;
    bool ok = true;
    ok &= WriteInt(registry, key, QStringLiteral("ZoneXPosi"), list.ZoneXPosi);
    ok &= WriteInt(registry, key, QStringLiteral("ZoneYPosi"), list.ZoneYPosi);
    ok &= WriteInt(registry, key, QStringLiteral("ZoneXSize"), list.ZoneXSize);
    ok &= WriteInt(registry, key, QStringLiteral("ZoneYSize"), list.ZoneYSize);
    ok &= WriteInt(registry, key, QStringLiteral("FontZoneSize"), list.FontZoneSize);
    ok &= registry.WriteString(key, QStringLiteral("FontZoneName"), list.FontZoneName);
    ok &= WriteInt(registry, key, QStringLiteral("ZoneCursor"), list.ZoneCursor);
    ok &= WriteInt(registry, key, QStringLiteral("ZoneLinePosi"), list.ZoneLinePosi);
    // Leaves ZoneNumber and the entry subkeys as stored, so saving the window's values cannot
    // disturb the places.
    if (mode == ZoneStoreMode::WindowOnly) return ok;

    // Taken from the vector itself, so the stored count matches the subkeys the loop goes through.
    ok &= WriteInt(registry, key, QStringLiteral("ZoneNumber"), static_cast<std::int32_t>(list.entries.size()));
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const ZoneEntry& e = list.entries[i];
        const QString sub = EntryKey(static_cast<int>(i) + 1);
        // An entry whose subkey cannot be created is skipped and reported through the result; the
        // remaining entries are still written.
        if (!registry.CreateKey(sub)) { ok = false; continue; }
        ok &= registry.WriteString(sub, QStringLiteral("Name"), e.Name);
        ok &= WriteInt(registry, sub, QStringLiteral("qwDefTime"), e.manualOffset);
        ok &= registry.WriteString(sub, QStringLiteral("Comment"), e.Comment);
        ok &= WriteInt(registry, sub, QStringLiteral("ZoneManual"), e.ZoneManual);
        ok &= WriteInt(registry, sub, QStringLiteral("ZoneListIndex"), e.ZoneListIndex);
        ok &= registry.WriteString(sub, QStringLiteral("ZoneListKeyname"), e.ZoneListKeyname);
    }
    return ok;
}

// Walks the list positions `p` and follows SortedOrder to the zone at each one, because
// ZoneListIndex holds a position and not an index into table.entries. If "Tokyo Standard Time"
// stands at position 90 here, a stored 82 becomes 90. The change is made in memory only; a caller
// that wants it kept must write the store afterwards.
void ResolveZoneKeys(const SystemZoneTable& table, ZoneList& list) {
    table.Ensure();
    for (ZoneEntry& e : list.entries) {
        // Without a key name there is nothing to look up, and the stored index stands.
        if (e.ZoneListKeyname.isEmpty()) continue;
        for (int p = 0; p < table.count; ++p) {
            const int enumIndex = table.SortedOrder[static_cast<std::size_t>(p)];
            if (enumIndex >= 0 && enumIndex < table.count &&
                table.entries[static_cast<std::size_t>(enumIndex)].KeyName == e.ZoneListKeyname)
                e.ZoneListIndex = static_cast<std::int16_t>(p);
        }
    }
}
