#pragma once

#include <QString>

struct TDropSettings;

// What a zone of the panel does with a drop, in the interface language, and
// how the same run is started from a shell (tessaly --zone N).
QString zoneTooltip(const TDropSettings& settings, int zone);
