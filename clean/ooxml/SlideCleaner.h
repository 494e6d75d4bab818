#pragma once

#include "XmlTree.h"

// The size of the presentation's slides; zero when it does not say.
struct SlideSize {
  qint64 width = 0;
  qint64 height = 0;
};

// A slide when hidden content goes: its hidden shapes and what lies wholly
// outside the slide.
void cleanSlide(XmlNode& root, SlideSize size);

// The slide size a presentation part declares.
SlideSize slideSizeOf(const XmlNode& presentation);
