#pragma once

#include "FaultSweep.h"

#include <vector>

// A clean copy written beside a photo and published under the
// first free name, with the states it may leave.
std::vector<Scenario> cleanScenarios();
