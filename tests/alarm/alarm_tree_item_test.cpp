/*
 * Checks the texts and images the alarm tree shows for an entry, and the action names shared by
 * the action list and the sentence that announces an action. Where it can, a test builds its
 * expected value from another function of the same code, so a changed wording of the schedule
 * summary or of the shut-down action needs no change here.
 */
#include "alarm/alarm_action_choices.h"
#include "alarm/alarm_descriptions.h"
#include "alarm/alarm_tree_item.h"

#include <gtest/gtest.h>

TEST(AlarmTreeItem, MessageCutAfterTwentyCharacters) {
    AlarmEntry e;
    const QString summary = ScheduleSummary(e, true);
    // Twenty characters still fit and end in a space; the 21st turns that ending into "...". Just
    // the first line of a message counts, so a short first line never gets the dots.
    const struct { QString mes; QString shown; } cases[] = {
        {"", "\" \""},
        {"12345678901234567890", "\"12345678901234567890 \""},
        {"123456789012345678901", "\"12345678901234567890...\""},
        {"あいうえおかきくけこさしすせそたちつてとな\r\n二行目", "\"あいうえおかきくけこさしすせそたちつてと...\""},
        {"朝\r\nとても長い二行目の文字列はここに入らない", "\"朝 \""},
    };
    for (const auto& c : cases) {
        e.MES = c.mes;
        EXPECT_EQ(AlarmTreeText(e, true), summary + ", " + c.shown) << qPrintable(c.mes);
    }
}

TEST(AlarmTreeItem, ImagesByStateAndComingRing) {
    AlarmEntry e;
    e.ON = 0;
    EXPECT_EQ(AlarmTreeImages(e, 100, 50), (TreeImagePair{TreeImageOff, TreeImageOffSelected}));
    e.ON = AlarmOnEnabled;
    EXPECT_EQ(AlarmTreeImages(e, 100, 50), (TreeImagePair{TreeImageOn, TreeImageOnSelected}));
    // Equal numbers already give the idle image; 100 against 50 gives the lit one.
    EXPECT_EQ(AlarmTreeImages(e, 50, 50), (TreeImagePair{TreeImageOnIdle, TreeImageOnIdleSelected}));
    // Group indexes start at 0, the shown numbers at 1.
    EXPECT_EQ(GroupName(9), "グループ10");
}

TEST(AlarmActionChoices, ListAndLineUseTheActionNames) {
    const QStringList items = ActionListItems();
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0], "ＣＤオーディオ");
    EXPECT_EQ(items[1], "ファイル指定");
    EXPECT_EQ(items[2], "スタンバイ");
    AlarmEntry shutDown;
    shutDown.Action = AlarmActionShutDown;
    EXPECT_EQ(items[3], ActionText(shutDown));
    EXPECT_EQ(ActionLine(AlarmActionShutDown, false), items[3] + "します。");
    EXPECT_EQ(ActionLine(AlarmActionShutDown, true), "確認せずに、" + items[3] + "します。");
    // The flag for acting without asking adds its prefix to the shut-down line but leaves the CD
    // line as it is.
    EXPECT_EQ(ActionLine(AlarmActionCdAudio, true), "ＣＤオーディオを再生します。");
    EXPECT_EQ(ActionLine(AlarmActionFile, false), "");
}
