#include "alarm/power_action.h"

bool RunPowerAction(int action, Session& session, const SaveBeforePower& save) {
    if (action < 1 || action > 4) return false;
    // Stand-by comes back to the same session, so its windows stay open.
    if (save) save(action != 1);
    const auto power = static_cast<PowerAction>(action);
    if (!session.Can(power)) return false;
    return session.Run(power);
}
