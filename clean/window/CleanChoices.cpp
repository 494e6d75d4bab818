/*
 * Lists which categories a clean copy always removes and which it removes only on request, and
 * collects what the files' inspections found.
 */
#include "CleanChoices.h"

QList<FindingCategory> alwaysRemovedCategories() {
  using C = FindingCategory;
  return {C::Property, C::Comment,         C::Person,      C::Revision,   C::Path,
          C::Printer,  C::Thumbnail,       C::Identifier,  C::CustomData, C::Location,
          C::Device,   C::PictureMetadata, C::Unreferenced};
}

QList<AskedChoice> askedChoices() {
  // The order matters: CleanDialog builds AskedBoxes in this order and matches box i to choice i
  // when it sets the options.
  return {{FindingCategory::Hidden, &CleanOptions::removeHidden},
          {FindingCategory::Notes, &CleanOptions::removeNotes},
          {FindingCategory::Embedded, &CleanOptions::removeAttachments},
          {FindingCategory::Macro, &CleanOptions::removeMacros},
          {FindingCategory::ExternalLink, &CleanOptions::removeLinks}};
}

FoundInFiles FoundInFiles::of(const QList<Inspection>& inspections) {
  FoundInFiles found;
  for (const Inspection& inspection : inspections) {
    for (const Finding& finding : inspection.findings) {
      // Each category is kept once, in the order it is first found.
      if (!found.categories.contains(finding.category))
        found.categories << finding.category;
      // Any Signature finding in any file marks the set as signed.
      if (finding.category == FindingCategory::Signature)
        found.signedPdf = true;
    }
  }
  return found;
}
