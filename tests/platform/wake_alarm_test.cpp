// Where a wake on the clock's scale lands in real time: after the distance
// between the clock's now and the wake, as the computer's zone counts it (a
// night with a daylight-saving change is an hour shorter or longer), for a
// clock that shows the computer's time or runs apart from it (--at).
#include "platform/civil_time.h"
#include "platform/wake_alarm.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneGuard() {
        if (had_) qputenv("TZ", old_);
        else qunsetenv("TZ");
        tzset();
    }

private:
    bool had_;
    QByteArray old_;
};

TEST(WakeRealTime, DistanceAsTheComputersZoneCountsIt) {
    const ZoneGuard zone("Europe/Berlin");
    struct Case {
        const char* name;
        std::int64_t now, wake, distance;
    };
    const std::int64_t h = 3600;
    for (const Case& c : {
             Case{"a plain night", civil::ToSeconds(2027, 1, 5, 22, 0, 0), civil::ToSeconds(2027, 1, 6, 6, 0, 0), 8 * h},
             Case{"the spring night is shorter", civil::ToSeconds(2027, 3, 28, 1, 0, 0),
                  civil::ToSeconds(2027, 3, 28, 7, 0, 0), 5 * h},
             Case{"the autumn night is longer", civil::ToSeconds(2027, 10, 31, 1, 0, 0),
                  civil::ToSeconds(2027, 10, 31, 7, 0, 0), 7 * h},
         }) {
        const std::int64_t before = QDateTime::currentSecsSinceEpoch();
        const std::int64_t real = RealTimeOfLocal(c.wake, c.now);
        const std::int64_t after = QDateTime::currentSecsSinceEpoch();
        EXPECT_GE(real, before + c.distance) << c.name;
        EXPECT_LE(real, after + c.distance) << c.name;
    }
}

}  // namespace
