/*
 * Holds the fixed table behind the selector and looks up slots and command identifiers in it. A
 * slot out of range and a separator both come back as a default SettingsSlot, so callers need to
 * test only its separator flag.
 */
#include "settings/settings_slots.h"

#include <array>

namespace {

// A null label is what marks a separator; the row's other values are not read then.
struct Row {
    const char16_t* label;
    const char16_t* tip;
    int picture;
};

const std::array<Row, kSettingsSlotCount>& Table() {
    static const std::array<Row, kSettingsSlotCount> rows = {{
        {u"情報", u"情報 \nバージョン、その他情報", 0},
        {nullptr, nullptr, -1},
        {u"色と文字", u"色と文字の設定 \n時計の各個所の色と文字を設定します", 1},
        {u"絵", u"絵の指定 \n時計の背景の絵を指定します", 2},
        {u"時計の表示  ", u"時計の表示の設定 \n目盛り・針の表示、形状の設定", 6},
        {u"時計の文字  ", u"時計の文字の形式の設定 \n時計の文字の形式の設定をします", 3},
        {u"時報と音", u"時報と音の指定 \n時計の各種動作時に鳴らす音、時報の設定をします", 4},
        {u"時差", u"時差設定 \n時間のずれ量を設定をします", 5},
        {nullptr, nullptr, -1},
        {u"カレンダー", u"カレンダーの設定 \nカレンダーの設定をします", 7},
        {u"日めくり", u"日めくりの設定 \n日めくりの設定をします", 8},
        {u"世界時計", u"世界時計の設定 \n世界時計の設定をします", 9},
        {nullptr, nullptr, -1},
        {u"効果", u"効果の設定 \n透明度、溶け込み、アニメーション、影の設定", 10},
        {u"ゆらぎ", u"ゆらぎの設定 \n時計のゆらぎ設定", 11},
        {u"その他", u"その他の設定 \nマウス、ダブルクリック、その他の設定", 12},
        {u"アート", u"カラー・アートの設定 \n時計の縁の色が、刻々変化します。", 15},
    }};
    return rows;
}

}  // namespace

SettingsSlot SettingsSlotAt(int slot) {
    if (slot < 0 || slot >= kSettingsSlotCount || !Table()[std::size_t(slot)].label) return {};
    const Row& r = Table()[std::size_t(slot)];
    return {false, QString::fromUtf16(r.label), QString::fromUtf16(r.tip), r.picture};
}

int SlotOfSelectorCommand(int id) {
    // 1003 gives slot 2. 1002 lands on the separator in slot 1 and 1000 falls below the table, so
    // both give -1.
    const int slot = id - 1001;
    return SettingsSlotAt(slot).separator ? -1 : slot;
}

SlotTip SplitSlotTip(const QString& tip) {
    const qsizetype nl = tip.indexOf(u'\n');
    // Without a line break the caption, cut to 49 characters, is all title. Otherwise the space
    // before the break stays in the title.
    if (nl < 0) return {tip.left(49), {}};
    return {tip.left(nl).left(49), tip.mid(nl + 1)};
}
