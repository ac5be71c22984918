// The day calendar's tooltip: a title with the shown date beside an
// information sign (today and later) or a warning sign (earlier days), and
// below it the year in every begun era.
#pragma once

#include "app/ui/signed_tip.h"

class DayCalendarTip : public SignedTip {
public:
    explicit DayCalendarTip(QWidget* owner) : SignedTip(owner) { setObjectName(QStringLiteral("DayInfoTip")); }
};
