// The words of a ringing alarm's message window: the text that says which
// alarm rang ("7時00分 です。" with the date or weekday, the zone, the relative
// or random rule, the user's message and a power question) and its title,
// and the questions of the main menu's power commands.
#pragma once

#include "alarm/alarm_entry.h"

#include <QString>
#include <cstdint>

struct MessageTextInput {
    std::int64_t nowMin = 0;  // the alarm's "now" in minutes on its own wall clock
    bool use24h = false;      // the clock shows the 24-hour time (Digital 4)
    QString zoneName;         // name of the alarm's world-clock place; empty for local alarms
    QString logonName;        // the user's logon name, for the log-off question
    std::int64_t snoozedMin = 0;  // a put-off ring: the time it was put off to; 0 the alarm's own ring
};

// Longest message text in characters.
inline constexpr int kMessageTextLimit = 369;
inline constexpr int kMessageTitleLimit = 29;

QString AlarmMessageText(const AlarmTable& table, int i, const MessageTextInput& in);
// "マルボリン・アラーム".
QString AlarmMessageTitle();

// The message of a CD alarm when no drive holds an audio CD.
QString NoAudioCdText();
// What an alarm or the timer could not play or open, with the reason.
QString FileProblemText(const QString& file, const QString& reason);
// A power action that could not be done, with the reason.
QString PowerFailedText(int action, const QString& reason);

// "スタンバイ", "コンピューターを終了", "コンピューターを再起動", "ログオフ" for actions 1-4.
QString PowerActionWord(int action);
// The question of a power command of the main menu, at most 50 characters:
// "コンピューターを再起動しますか？", "taro を ログオフしますか？".
QString PowerQuestionText(int action, const QString& logonName);
