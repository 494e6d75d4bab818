#pragma once

#include <QString>

#include <array>

// Facts of the build that the About box shows, set in CMake: the project's
// version and the maker's addresses (cache variables TESSALY_MAKER_URL and
// TESSALY_MAKER_MAIL; empty ones show no link).
namespace ProductInfo {

// Major, minor, release and build; a part the version leaves out is 0.
std::array<int, 4> version();
QString webAddress();
QString mailAddress();

} // namespace ProductInfo
