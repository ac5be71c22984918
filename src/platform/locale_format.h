// The user's own short date and time formats, for the clock's "system" date
// and time styles. The real one follows the system locale; tests give a fake.
#pragma once

#include "platform/civil_time.h"

#include <QString>
#include <memory>

class LocaleFormat {
public:
    virtual ~LocaleFormat() = default;
    // The short date of the user's locale.
    virtual QString ShortDate(const civil::SystemTime& t) const = 0;
    // The time of the user's locale, with or without the seconds.
    virtual QString Time(const civil::SystemTime& t, bool withSeconds) const = 0;
};

// Formats through QLocale::system().
std::unique_ptr<LocaleFormat> MakeSystemLocaleFormat();
