/*
 * Namespace URIs that the OpenDocument cleaners compare element and attribute namespaces against.
 * Each is an inline constexpr string view, so every file that includes the header shares one
 * definition with no allocation. Matching is exact, so a URI that differs by one character matches
 * nothing.
 */
#pragma once

#include <QStringView>

// Namespaces of the OpenDocument parts that the cleaners tell apart.
namespace OdfNames {
inline constexpr QStringView office = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0";
inline constexpr QStringView text = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr QStringView table = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0";
inline constexpr QStringView draw = u"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
inline constexpr QStringView style = u"urn:oasis:names:tc:opendocument:xmlns:style:1.0";
inline constexpr QStringView presentation =
    u"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0";
inline constexpr QStringView script = u"urn:oasis:names:tc:opendocument:xmlns:script:1.0";
inline constexpr QStringView config = u"urn:oasis:names:tc:opendocument:xmlns:config:1.0";
inline constexpr QStringView manifest = u"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
inline constexpr QStringView xlink = u"http://www.w3.org/1999/xlink";
// Dublin Core: of the children of the meta element, the meta cleaner keeps only the title and
// language in this namespace.
inline constexpr QStringView dc = u"http://purl.org/dc/elements/1.1/";
// Editing-session ids live in LibreOffice's own namespace.
inline constexpr QStringView officeooo = u"http://openoffice.org/2009/office";
} // namespace OdfNames
