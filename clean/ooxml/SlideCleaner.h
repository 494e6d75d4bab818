#pragma once

#include "XmlTree.h"

// A slide when hidden content goes: its hidden shapes.
void cleanSlide(XmlNode& root);
