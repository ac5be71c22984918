// The zone list in the settings store and in a settings file.
#include "platform/memory_registry.h"
#include "zone/zone_section.h"
#include "zone/zone_store.h"
#include "zone_fakes.h"

#include <gtest/gtest.h>

namespace {

// Checks how the zone list travels between a ZoneList in memory, the settings store and the
// TimeZone section of a settings file. The tests run on a MemoryRegistry of their own, and
// SmallTable supplies the system zones that key names are looked up in. The two paths meet in the
// section functions: the writer fills an unloaded list from the store first, and the reader also
// saves what it read to the store. Limits and fallbacks differ between store and file, so each has
// its own test.
const QString kKey = QStringLiteral("Software\\Dornwerk\\Marvolin\\TimeZone");
QString Sub(const char* n) { return kKey + u'\\' + QLatin1String(n); }

// Three zones; the computer's is Tokyo, at list index 2.
SystemZoneTable SmallTable() {
    SystemZoneTable t;
    t.entries = {Zone("Tokyo Standard Time", FixedRules(-540, "Tokyo")), Zone("GMT Standard Time", FixedRules(0, "GMT")),
                 Zone("Eastern Standard Time", EasternRules())};
    t.count = 3;
    // SortedOrder maps a list index to a position in entries, west to east: 0 is Eastern (entry
    // 2), 1 is GMT (entry 1), 2 is Tokyo (entry 0). ComputerZone counts in entries, which is why 0
    // here means list index 2.
    t.SortedOrder[0] = 2;
    t.SortedOrder[1] = 1;
    t.SortedOrder[2] = 0;
    t.ComputerZone = 0;
    return t;
}

std::uint32_t Dword(const Registry& r, const QString& path, const char* name) {
    // The preset is a value no test expects, so a read that leaves v alone cannot pass for a
    // stored 0.
    std::uint32_t v = 0xDEAD;
    r.ReadDword(path, QLatin1String(name), v);
    return v;
}

TEST(ReadZoneStore, FirstStartWritesTheFourDefaults) {
    MemoryRegistry reg;
    ZoneList list;
    ReadZoneStore(reg, SmallTable(), list);
    ASSERT_EQ(list.ZoneNumber, 4);
    EXPECT_TRUE(list.loaded);
    EXPECT_EQ(list.entries[0].Name, QStringLiteral("日本"));
    EXPECT_EQ(list.entries[3].manualOffset, -360);
    // The defaults are written during the read itself, under two-digit subkeys counted from 01,
    // while entries counts from 0.
    EXPECT_EQ(reg.SubKeys(kKey), (QStringList{"01", "02", "03", "04"}));
    EXPECT_EQ(Dword(reg, kKey, "ZoneNumber"), 4u);
    QString text;
    ASSERT_TRUE(reg.ReadString(Sub("04"), QStringLiteral("ZoneListKeyname"), 128, text));
    EXPECT_EQ(text, QStringLiteral("Eastern Standard Time"));
    ASSERT_TRUE(reg.ReadString(Sub("01"), QStringLiteral("Comment"), 130, text));
    EXPECT_EQ(text, QStringLiteral("マルボリン、発祥地"));
    // The default's own index is stored although this table has just three zones; matching key
    // names to indices is left to ResolveZoneKeys.
    EXPECT_EQ(Dword(reg, Sub("02"), "ZoneListIndex"), 36u);
    // A DWORD has no sign, so -360 is stored as 4294966936 and must be converted back to a signed
    // number on reading, as the second start checks.
    EXPECT_EQ(Dword(reg, Sub("04"), "qwDefTime"), static_cast<std::uint32_t>(-360));

    // A second start reads what the first wrote.
    ZoneList again;
    ReadZoneStore(reg, SmallTable(), again);
    ASSERT_EQ(again.ZoneNumber, 4);
    EXPECT_EQ(again.entries[2].Name, QStringLiteral("北京"));
    EXPECT_EQ(again.entries[2].ZoneListIndex, 76);
    EXPECT_EQ(again.entries[3].manualOffset, -360);
}

TEST(ReadZoneStore, ClampsAndDefaults) {
    MemoryRegistry reg;
    // With the key present this is not a first start: missing entries come out blank instead of as
    // the four default places.
    reg.CreateKey(kKey);
    reg.WriteDword(kKey, QStringLiteral("ZoneNumber"), 12);
    reg.WriteDword(kKey, QStringLiteral("ZoneCursor"), 9);
    reg.WriteDword(kKey, QStringLiteral("ZoneLinePosi"), 9000);
    reg.WriteDword(kKey, QStringLiteral("ZoneXPosi"), static_cast<std::uint32_t>(-20));
    reg.CreateKey(Sub("01"));
    // Both texts are longer than the store's limits. They are cut to 53 and 129 characters, one
    // less than the sizes 54 and 130 that other tests pass to ReadString.
    reg.WriteString(Sub("01"), QStringLiteral("Name"), QString(80, u'名'));
    reg.WriteString(Sub("01"), QStringLiteral("Comment"), QString(200, u'c'));
    reg.WriteDword(Sub("01"), QStringLiteral("qwDefTime"), 60);
    ZoneList list;
    list.ZoneYPosi = 77;  // missing: the current value stays
    ReadZoneStore(reg, SmallTable(), list);
    ASSERT_EQ(list.ZoneNumber, 8);
    EXPECT_EQ(list.entries.size(), 8u);
    EXPECT_EQ(list.ZoneCursor, 8);
    EXPECT_EQ(list.ZoneLinePosi, 8000);
    EXPECT_EQ(list.ZoneXPosi, -20);
    EXPECT_EQ(list.ZoneYPosi, 77);
    EXPECT_EQ(list.FontZoneName, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(list.entries[0].Name.size(), 53);
    EXPECT_EQ(list.entries[0].Comment.size(), 129);
    EXPECT_EQ(list.entries[0].manualOffset, 60);
    // Missing entries and values: zero, manual, the computer's zone.
    EXPECT_EQ(list.entries[5].ZoneManual, 0);
    EXPECT_EQ(list.entries[5].ZoneListIndex, 2);
    EXPECT_TRUE(list.entries[5].Name.isEmpty());

    // The same list is read again with values below the lower limits: -3 becomes 0 rather than a
    // huge unsigned count, and 100 is raised to 2000, the bottom of the 2000 to 8000 range.
    reg.WriteDword(kKey, QStringLiteral("ZoneNumber"), static_cast<std::uint32_t>(-3));
    reg.WriteDword(kKey, QStringLiteral("ZoneLinePosi"), 100);
    ReadZoneStore(reg, SmallTable(), list);
    EXPECT_EQ(list.ZoneNumber, 0);
    EXPECT_EQ(list.ZoneLinePosi, 2000);
}

TEST(WriteZoneStore, WindowOnlyLeavesTheEntriesAndAShorterListLeavesOldSubkeys) {
    MemoryRegistry reg;
    ZoneList list;
    list.SetEntries(std::vector<ZoneEntry>(5));
    list.entries[4].Name = QStringLiteral("五");
    ASSERT_TRUE(WriteZoneStore(reg, list, ZoneStoreMode::WithEntries));
    list.entries.pop_back();
    // pop_back shortens only the vector; going through SetEntries again brings ZoneNumber down to
    // 4 with it.
    list.SetEntries(list.entries);
    list.ZoneXPosi = 123;
    list.entries[0].Name = QStringLiteral("changed");
    ASSERT_TRUE(WriteZoneStore(reg, list, ZoneStoreMode::WindowOnly));
    EXPECT_EQ(Dword(reg, kKey, "ZoneXPosi"), 123u);
    // ZoneNumber is saved with the entries, not with the window values. The store therefore keeps
    // 5, matching the five subkeys it still holds.
    EXPECT_EQ(Dword(reg, kKey, "ZoneNumber"), 5u);
    QString name;
    reg.ReadString(Sub("01"), QStringLiteral("Name"), 54, name);
    EXPECT_TRUE(name.isEmpty());

    ASSERT_TRUE(WriteZoneStore(reg, list, ZoneStoreMode::WithEntries));
    // The fifth subkey stays behind, but the reader goes by ZoneNumber and does not pick it up.
    EXPECT_TRUE(reg.KeyExists(Sub("05")));
    ZoneList back;
    ReadZoneStore(reg, SmallTable(), back);
    EXPECT_EQ(back.ZoneNumber, 4);
    EXPECT_EQ(back.entries[0].Name, QStringLiteral("changed"));
}

TEST(ResolveZoneKeys, KeyNamesWinOverStoredIndices) {
    SystemZoneTable t = SmallTable();
    // Eastern now stands at list indices 0 and 3, so the result tells the first match from the
    // last.
    t.entries.push_back(Zone("Eastern Standard Time", EasternRules()));  // a second zone of that name
    t.count = 4;
    t.SortedOrder[3] = 3;
    ZoneList list;
    std::vector<ZoneEntry> e(3);
    e[0].ZoneListKeyname = QStringLiteral("Tokyo Standard Time");
    e[0].ZoneListIndex = 82;
    e[1].ZoneListKeyname = QStringLiteral("Eastern Standard Time");
    e[2].ZoneListKeyname = QStringLiteral("Mars Standard Time");
    e[2].ZoneListIndex = 17;
    list.SetEntries(e);
    // Tokyo's key name replaces the stored 82 with 2. The third name matches nothing in the table,
    // so its stored 17 is kept.
    ResolveZoneKeys(t, list);
    EXPECT_EQ(list.entries[0].ZoneListIndex, 2);
    EXPECT_EQ(list.entries[1].ZoneListIndex, 3);  // the last match
    EXPECT_EQ(list.entries[2].ZoneListIndex, 17);
}

TEST(ZoneSection, WritesInOrderAndReadsBackWithProgress) {
    MemoryRegistry reg;
    ZoneList list;  // not loaded: the writer reads the store (first start) first
    ProfileFile file;
    int steps = 0;
    WriteZoneSection(file, reg, SmallTable(), list, [&](int n) { steps += n; });
    // One step per key: nine for the list and six for each of the four entries, 33 in all. Reading
    // reports the same total, though its sum is grouped differently.
    EXPECT_EQ(steps, 4 + 2 + 2 + 1 + 4 * 6);
    const QStringList keys = file.Keys(QStringLiteral("TimeZone"));
    ASSERT_GE(keys.size(), 15);
    EXPECT_EQ(keys.mid(0, 9), (QStringList{"ZoneXPosi", "ZoneYPosi", "ZoneXSize", "ZoneYSize", "ZoneNumber", "ZoneCursor",
                                          "FontZoneSize", "FontZoneName", "ZoneLinePosi"}));
    EXPECT_EQ(keys.mid(9, 6), (QStringList{"Name01", "qwDefTime01", "Comment01", "ZoneManual01", "ZoneListIndex01",
                                          "ZoneListKeyname01"}));
    // The file holds the offset as signed decimal text, unlike the store's unsigned DWORD.
    EXPECT_EQ(file.GetString(QStringLiteral("TimeZone"), QStringLiteral("qwDefTime04"), {}, 16), QStringLiteral("-360"));

    // Read into a fresh store and list: same entries, the key names repair
    // the indices for this computer, the store gets the list.
    MemoryRegistry other;
    ZoneList back;
    steps = 0;
    // Going through bytes also covers the encoding of the Japanese names, which a shared
    // ProfileFile object would bypass.
    ReadZoneSection(ProfileFile::FromBytes(file.ToBytes()), other, SmallTable(), back, [&](int n) { steps += n; });
    EXPECT_EQ(steps, 4 + 2 + 1 + 2 + 4 * 6);
    ASSERT_EQ(back.ZoneNumber, 4);
    EXPECT_EQ(back.entries[1].Name, QStringLiteral("ロンドン"));
    EXPECT_EQ(back.entries[0].ZoneListIndex, 2);
    // London was written with index 36; its key name turns that into 1, GMT's place in this table.
    EXPECT_EQ(back.entries[1].ZoneListIndex, 1);
    EXPECT_EQ(back.entries[2].ZoneListIndex, 76);  // no such zone here: stays
    EXPECT_EQ(Dword(other, kKey, "ZoneNumber"), 4u);
    EXPECT_TRUE(other.KeyExists(Sub("04")));
}

TEST(ZoneSection, DefaultsAndClamps) {
    const QByteArray ini =
        "[TimeZone]\r\nZoneLinePosi=9000\r\nZoneNumber=12\r\nZoneCursor=-1\r\nName01=" + QByteArray(60, 'n') +
        "\r\nComment01=" + QByteArray(140, 'c') + "\r\n";
    MemoryRegistry reg;
    ZoneList list;
    // The section lacks both values, but they fall back differently: the position keeps its
    // current 55, while the font size drops 40 for the default 13.
    list.ZoneXPosi = 55;
    list.FontZoneSize = 40;
    ReadZoneSection(ProfileFile::FromBytes(ini), reg, SmallTable(), list);
    EXPECT_EQ(list.ZoneLinePosi, 8000);
    EXPECT_EQ(list.ZoneNumber, 8);
    // The cursor is taken as an unsigned 16-bit number and so clamps to the top, whereas a
    // negative ZoneNumber below clamps to 0.
    EXPECT_EQ(list.ZoneCursor, 8);  // -1 read as 65535
    EXPECT_EQ(list.ZoneXPosi, 55);
    EXPECT_EQ(list.FontZoneSize, 13);
    EXPECT_EQ(list.FontZoneName, QStringLiteral("ＭＳ Ｐゴシック"));
    // The file's limits are two characters shorter than the store's: 51 against 53 for names, 127
    // against 129 for comments.
    EXPECT_EQ(list.entries[0].Name.size(), 51);
    EXPECT_EQ(list.entries[0].Comment.size(), 127);
    // A missing ZoneManual reads as 1 from a file but as 0 from the store.
    EXPECT_EQ(list.entries[7].ZoneManual, 1);
    EXPECT_EQ(list.entries[7].ZoneListIndex, 2);

    ReadZoneSection(ProfileFile::FromBytes("[TimeZone]\r\nZoneNumber=-4\r\nZoneLinePosi=abc\r\n"), reg, SmallTable(), list);
    EXPECT_EQ(list.ZoneNumber, 0);
    EXPECT_EQ(list.ZoneLinePosi, 2000);  // no digits read as 0
}

}  // namespace
