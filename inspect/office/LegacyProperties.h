#pragma once

#include "OfficeApp.h"
#include "OfficeProperties.h"

#include <optional>

class QIODevice;

// The document properties of a legacy binary document, from the summary and
// document summary property sets of its compound file. nullopt when the
// compound file does not hold the application's own main stream. A property
// set that cannot be read leaves its values empty, as it would in the
// application. 8-bit text that declares no code page is read in ansiCodePage.
// Throws FormatError when the device holds no compound file.
std::optional<OfficeProperties> readLegacyProperties(QIODevice& device, OfficeApp app,
                                                     int ansiCodePage);
