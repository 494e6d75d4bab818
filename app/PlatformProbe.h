#pragma once

// For checks from outside only: with TESSALY_PROBE_PLATFORM set, the program
// prints the window system it runs on and its layout direction at start,
// as "platform NAME ltr|rtl".
namespace PlatformProbe {

void reportIfAsked();

} // namespace PlatformProbe
