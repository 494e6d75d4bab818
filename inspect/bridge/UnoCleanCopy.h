#pragma once

#include "ExtensionGroup.h"
#include "OfficeCleaning.h"

#include <QString>

#include <com/sun/star/uno/XComponentContext.hpp>

// A clean copy made by the office: load, remove what goes, store.
namespace UnoCleanCopy {

// Loads sourceUrl without a view, macros never run and links never updated,
// removes what goes and stores the document at targetUrl with the binary
// filter of its group (Word 97 or Excel 97). The source is a private copy:
// the office may edit it, the original never reaches the office.
OfficeStoreResult
store(const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext>& office,
      const QString& sourceUrl, const QString& targetUrl, ExtensionGroup group,
      const OfficeCleanSteps& steps);

} // namespace UnoCleanCopy
