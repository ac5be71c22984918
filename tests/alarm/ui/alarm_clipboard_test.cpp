/*
 * Sends one alarm through the system clipboard and back, then checks that foreign text is refused
 * and leaves the target entry unchanged.
 */
#include "alarm/ui/alarm_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(AlarmClipboard, CopyPasteThroughTheClipboard) {
    AlarmEntry e;
    e.ON = 1;
    e.Hour = 6;
    e.Minute = 45;
    e.MES = QStringLiteral("おはよう\r\n二行目");
    e.Volume = 800;
    CopyAlarm(e);
    ASSERT_TRUE(ClipboardHasAlarm());
    AlarmEntry back;
    ASSERT_TRUE(PasteAlarm(back, AlarmEntry{}, 8));
    // The volume is not carried over: 800 goes in and 0 comes back.
    e.Volume = 0;
    EXPECT_EQ(back, e);

    QGuiApplication::clipboard()->setText(QStringLiteral("not an alarm"));
    EXPECT_FALSE(ClipboardHasAlarm());
    AlarmEntry untouched = back;
    EXPECT_FALSE(PasteAlarm(untouched, AlarmEntry{}, 8));
    EXPECT_EQ(untouched, back);
}

}  // namespace
