#pragma once

#include "FaultSweep.h"

#include <vector>

// A file and a folder tree moved to a trash that does not exist yet, in the
// same folder as the item, with the states each may leave.
std::vector<Scenario> trashScenarios();
