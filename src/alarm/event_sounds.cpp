// Event sounds of the clock.
#include "alarm/event_sounds.h"

#include "platform/gui/sound_player.h"


QString EventSounds::File(int index) const {
    if (index < 1 || index > int(settings_.FuncWav.size())) return {};
    return settings_.FuncWav[std::size_t(index - 1)];
}

bool EventSounds::Play(int index, bool wait) {
    const QString file = File(index);
    if (file.isEmpty()) return false;
    if (!wait) return sounds_.Play(file);
    const int limit = index == int(ClockEvent::Standby) ? kStandbySoundLimitMs : kExitSoundLimitMs;
    return sounds_.PlayAndWait(file, limit);
}

bool EventSounds::Resume() {
    const QString file = File(int(ClockEvent::Resume));
    if (file.isEmpty() || sounds_.Play(file)) {
        resumeFailures_ = 0;
        return true;
    }
    // The sound server may still be waking up with the computer: ask for a
    // retry, but a file that is gone for good must not keep the alarms waiting.
    if (++resumeFailures_ > kResumeRetries) {
        resumeFailures_ = 0;
        return true;
    }
    return false;
}
