// Fixed stand-ins for the clock, the zone database and the locale formats,
// and the rule records the zone tests are built on.
#pragma once

#include "platform/locale_format.h"
#include "platform/system_clock.h"
#include "platform/system_zones.h"
#include "support/qt_print.h"

#include <QString>
#include <vector>

// A clock standing at one UTC moment with a fixed computer offset.
class FixedClock : public SystemClock {
public:
    FixedClock(std::int64_t utc, int bias) : utc_(utc), bias_(bias) {}
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(utc_ - bias_ * 60LL); }
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(utc_); }
    int CurrentBiasMinutes() const override { return bias_; }
    std::int64_t utc_;
    int bias_;
};

class FixedZones : public SystemZones {
public:
    std::vector<SystemZone> zones;
    bool computerKnown = true;
    ZoneRules computer;
    mutable int askedYear = 0;
    std::vector<SystemZone> Zones(int ruleYear) const override { askedYear = ruleYear; return zones; }
    bool ComputerRules(int, ZoneRules& out) const override {
        if (computerKnown) out = computer;
        return computerKnown;
    }
};

// Dates as "yyyy/MM/dd", times as "H:mm".
class PlainFormat : public LocaleFormat {
public:
    QString ShortDate(const civil::SystemTime& t) const override {
        return QStringLiteral("%1/%2/%3").arg(t.wYear).arg(t.wMonth, 2, 10, QLatin1Char('0')).arg(t.wDay, 2, 10, QLatin1Char('0'));
    }
    QString Time(const civil::SystemTime& t, bool) const override {
        return QStringLiteral("%1:%2").arg(t.wHour).arg(t.wMinute, 2, 10, QLatin1Char('0'));
    }
};

inline civil::SystemTime Rule(int month, int occurrence, int hour, int minute = 0) {
    civil::SystemTime r = kZeroRuleDate;
    r.wMonth = month;
    r.wDay = occurrence;
    r.wHour = hour;
    r.wMinute = minute;
    return r;
}

inline ZoneRules FixedRules(int bias, const char* name) {
    ZoneRules r;
    r.Bias = bias;
    r.StandardName = QString::fromLatin1(name);
    return r;
}

// New York: second Sunday of March 2:00 to first Sunday of November 2:00.
inline ZoneRules EasternRules() {
    ZoneRules r = FixedRules(300, "Eastern Standard Time");
    r.DaylightDate = Rule(3, 2, 2);
    r.StandardDate = Rule(11, 1, 2);
    r.DaylightBias = -60;
    return r;
}

// Sydney: first Sunday of October 2:00 to first Sunday of April 3:00.
inline ZoneRules SydneyRules() {
    ZoneRules r = FixedRules(-600, "AUS Eastern Standard Time");
    r.DaylightDate = Rule(10, 1, 2);
    r.StandardDate = Rule(4, 1, 3);
    r.DaylightBias = -60;
    return r;
}

inline SystemZone Zone(const char* key, const ZoneRules& rules) {
    SystemZone z;
    z.KeyName = QString::fromLatin1(key);
    z.Rules = rules;
    return z;
}
