#pragma once

#include "BilingualText.h"
#include "Clock.h"
#include "DropRecorder.h"
#include "PropertyCheckPort.h"
#include "TDropSettings.h"
#include "UserPort.h"

// What a file name operation works with: the settings as they stand when a
// path is processed, the user, the property report, the clock, and where the
// steps of a drop are reported.
struct NamingContext {
  TDropSettings& settings;
  UserPort& user;
  PropertyCheckPort& property;
  Clock clock = systemClock();
  DropRecorder& recorder = DropRecorder::none();

  void show(const BilingualText& text) const;
};
