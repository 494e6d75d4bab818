#pragma once

#include "FaultSweep.h"

#include <vector>

// The operations of the renaming zones and the settings saves, each on a
// folder of files as a user has them, with the states each may leave.
std::vector<Scenario> sweepScenarios();

// The file system as the kernel offers it here, and one without the
// never-replacing rename flag, unnamed temporary files, range copies and
// clones, so that every fallback path is swept as well.
std::vector<Profile> sweepProfiles();

// The message a folder backup shows when its partial copy stays behind.
QString folderLeftBehind();
