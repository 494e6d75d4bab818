#pragma once

#include "CleanOptions.h"
#include "findings/Finding.h"

// Whether findings of the category must be gone from a clean copy made with
// the options: the one rule the proof and the writers' own checks share. A
// PDF's scripts and open actions always go.
inline bool mustGo(FindingCategory category, const CleanOptions& options, bool pdf) {
  switch (category) {
  case FindingCategory::Property:
  case FindingCategory::Comment:
  case FindingCategory::Person:
  case FindingCategory::Revision:
  case FindingCategory::Path:
  case FindingCategory::Printer:
  case FindingCategory::Thumbnail:
  case FindingCategory::Identifier:
  case FindingCategory::CustomData:
  case FindingCategory::Location:
  case FindingCategory::Device:
  case FindingCategory::PictureMetadata:
  case FindingCategory::Unreferenced:
  case FindingCategory::Unreadable:
    return true;
  case FindingCategory::Hidden:
    return options.removeHidden;
  case FindingCategory::Notes:
    return options.removeNotes;
  case FindingCategory::Embedded:
    return options.removeAttachments;
  case FindingCategory::Macro:
    return options.removeMacros || pdf;
  case FindingCategory::ExternalLink:
    return options.removeLinks;
  case FindingCategory::Form:
  case FindingCategory::Signature:
    return false;
  }
  return true;
}
