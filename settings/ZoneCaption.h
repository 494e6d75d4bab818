#pragma once

#include <QString>

struct TDropSettings;

// What zone 1..9 is called on the panel, in the interface language: the
// header of a header zone, the footer rule of the footer zones.
QString zoneCaption(const TDropSettings& settings, int zone);
