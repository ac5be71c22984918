// Audio CDs in the computer's disc drives: whether one holds a disc with
// music on it, and the address a media player plays such a disc from.
#pragma once

#include <QString>
#include <QStringList>

// The drive that holds a disc with audio tracks, from `devices` (the
// computer's optical drives by default), or empty when no drive holds one:
// no drive at all, an empty or open tray, a data disc.
QString FindAudioCd(const QStringList& devices = {});

// The player's address of the disc in `device`: its first track.
QString AudioCdSource(const QString& device);
