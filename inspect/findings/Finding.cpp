/*
 * Maps each FindingCategory to the fixed English word the JSON output uses. These words are kept
 * apart from the interface labels, so scripts see the same words in either language.
 */
#include "Finding.h"

QString categoryName(FindingCategory category) {
  // With no default case, a compiler's switch warning can flag a new category left without a name.
  switch (category) {
  case FindingCategory::Property:
    return QStringLiteral("property");
  case FindingCategory::Comment:
    return QStringLiteral("comment");
  case FindingCategory::Person:
    return QStringLiteral("person");
  case FindingCategory::Revision:
    return QStringLiteral("revision");
  case FindingCategory::Hidden:
    return QStringLiteral("hidden");
  case FindingCategory::Notes:
    return QStringLiteral("notes");
  case FindingCategory::ExternalLink:
    return QStringLiteral("external_link");
  case FindingCategory::Path:
    return QStringLiteral("path");
  case FindingCategory::Printer:
    return QStringLiteral("printer");
  case FindingCategory::Thumbnail:
    return QStringLiteral("thumbnail");
  case FindingCategory::Embedded:
    return QStringLiteral("embedded");
  case FindingCategory::Macro:
    return QStringLiteral("macro");
  case FindingCategory::Location:
    return QStringLiteral("location");
  case FindingCategory::Device:
    return QStringLiteral("device");
  case FindingCategory::Identifier:
    return QStringLiteral("identifier");
  case FindingCategory::CustomData:
    return QStringLiteral("custom_data");
  case FindingCategory::Form:
    return QStringLiteral("form");
  case FindingCategory::Signature:
    return QStringLiteral("signature");
  case FindingCategory::PictureMetadata:
    return QStringLiteral("picture_metadata");
  case FindingCategory::Unreferenced:
    return QStringLiteral("unreferenced");
  case FindingCategory::Unreadable:
    return QStringLiteral("unreadable");
  }
  // Reached only by a value outside the enumerators, such as an int cast to FindingCategory; it
  // gives an empty name rather than failing.
  return QString();
}
