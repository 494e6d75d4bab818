#pragma once

#include <QString>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

// Loads documents into a model alone, with no frame and no view. The office
// built without a user interface ends when it makes the view of some
// documents (a text with comments among them), and nothing here shows one.
namespace UnoViewlessLoad {

// The import filter the office chooses for a file by its content, and the
// document service that filter fills; empty when it knows none.
struct Detected {
  QString filter;
  QString documentService;
};
Detected
detect(const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext>& office,
       const QString& url);

// A model of documentService loaded from the URL with the filter that
// arguments name; the caller closes it.
com::sun::star::uno::Reference<com::sun::star::lang::XComponent>
load(const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext>& office,
     const QString& documentService,
     const com::sun::star::uno::Sequence<com::sun::star::beans::PropertyValue>& arguments);

} // namespace UnoViewlessLoad
