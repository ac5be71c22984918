// The look at the display's socket that lets a start leave its store alone
// when the toolkit cannot reach the display.
#include "platform/gui/x_display_probe.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdlib>

TEST(XDisplayProbe, LocalDisplayNumbersAndOtherNames) {
    const struct {
        const char* name;
        std::optional<int> number;
    } cases[] = {
        {":0", 0}, {":12", 12}, {":1.0", 1}, {"unix:3", 3}, {"unix:4.1", 4},
        {"host:0", std::nullopt}, {"localhost:10.0", std::nullopt}, {":", std::nullopt},
        {":x", std::nullopt}, {":1x", std::nullopt}, {":99999", std::nullopt}, {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalDisplayNumber(c.name), c.number) << (c.name ? c.name : "(none)");
}

TEST(XDisplayProbe, ADisplayWithoutAServerDoesNotAnswerAndAnotherHostIsLeftToTheToolkit) {
    const QByteArray saved = qgetenv("DISPLAY");
    setenv("DISPLAY", ":65000", 1);  // no server listens there
    EXPECT_FALSE(XDisplaySocketAnswers());
    setenv("DISPLAY", "otherhost:0", 1);
    EXPECT_TRUE(XDisplaySocketAnswers());
    if (LocalDisplayNumber(saved.constData())) {
        setenv("DISPLAY", saved.constData(), 1);  // the tests' own X server
        EXPECT_TRUE(XDisplaySocketAnswers());
    }
    if (saved.isNull()) unsetenv("DISPLAY");
    else setenv("DISPLAY", saved.constData(), 1);
}
