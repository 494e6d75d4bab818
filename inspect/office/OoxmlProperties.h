#pragma once

#include "OfficeApp.h"
#include "OfficeProperties.h"

#include <optional>

class ZipArchive;

// The document properties of an OOXML package, from the core and extended
// properties parts its own relationships name. nullopt when the archive is
// no package whose main part belongs to the application's group. A package
// without one of the two parts gives empty values for it. Throws FormatError
// when a part that is read is damaged.
std::optional<OfficeProperties> readOoxmlProperties(const ZipArchive& zip, OfficeApp app);
