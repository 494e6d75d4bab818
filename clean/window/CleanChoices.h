#pragma once

#include "CleanOptions.h"
#include "findings/Finding.h"

#include <QList>

// The categories a clean copy always removes, in the order the dialog shows them.
QList<FindingCategory> alwaysRemovedCategories();

// One category that goes only when the user asks, and the option that asks for it.
struct AskedChoice {
  FindingCategory category;
  bool CleanOptions::*option;
};
QList<AskedChoice> askedChoices();

// What the files' inspections hold that decides what the dialog offers.
struct FoundInFiles {
  QList<FindingCategory> categories; // each category found at least once
  bool signedPdf = false;            // a signature a rewrite would break

  static FoundInFiles of(const QList<Inspection>& inspections);
  bool has(FindingCategory category) const { return categories.contains(category); }
};
