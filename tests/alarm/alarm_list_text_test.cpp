// List texts: made lately ones are shared, so every text must still be the
// one of its own numbers and separators, whatever was made before it.
#include "alarm/alarm_list_text.h"

#include <gtest/gtest.h>

TEST(ListText, EachTextIsItsOwnNumbersWhateverCameBefore) {
    for (int round = 0; round < 2; ++round) {
        // More lists than are kept at a time, one after another.
        for (int n = -3; n < 12; ++n)
            EXPECT_EQ(CommaList({n, n % 3, 0}), QStringLiteral("%1,%2,0,").arg(n).arg(n % 3)) << n;
        // The same numbers with other separators.
        EXPECT_EQ(CommaList({1, 1, 0, 0, 0}), QStringLiteral("1,1,0,0,0,"));
        EXPECT_EQ(NumberList({1, 1, 0, 0, 0}, u"/,:,,"), QStringLiteral("1/1,0:0,0,"));
        EXPECT_EQ(NumberList({1, 1, 0, 0, 0}, u"/,:,"), QStringLiteral("1/1,0:0,0"));
    }
    // A text handed out stays as it was when the caller changes its copy.
    QString mine = CommaList({7, 7});
    mine += QStringLiteral("x");
    EXPECT_EQ(CommaList({7, 7}), QStringLiteral("7,7,"));
}
