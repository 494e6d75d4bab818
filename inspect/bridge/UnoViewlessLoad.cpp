/*
 * Finds a file's import filter and the document service that filter fills, then loads the document
 * as a bare model by creating that service directly and calling load on it. detect asks the
 * TypeDetection service using a descriptor that holds only the URL. If load throws, the half-built
 * model is handed to UnoDocument::Closer before the exception is passed on.
 */
#include "UnoViewlessLoad.h"

#include "UnoDocument.h"
#include "UnoText.h"

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XTypeDetection.hpp>
#include <com/sun/star/frame/XLoadable.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;
using Arguments = Sequence<css::beans::PropertyValue>;

namespace {

Reference<css::uno::XInterface> service(const Reference<css::uno::XComponentContext>& office,
                                        const rtl::OUString& name) {
  return office->getServiceManager()->createInstanceWithContext(name, office);
}

// Returns the value of the last matching entry; an absent name, or a value that is not a string,
// gives an empty string.
rtl::OUString value(const Arguments& arguments, const char* name) {
  rtl::OUString text;
  for (const css::beans::PropertyValue& argument : arguments)
    if (argument.Name.equalsAscii(name))
      argument.Value >>= text;
  return text;
}

// The properties a configuration set (the office's types or filters) keeps
// under one name.
Arguments entry(const Reference<css::uno::XInterface>& set, const rtl::OUString& name) {
  Arguments properties;
  // Throws if the set offers no name access; a name the set lacks gives an empty sequence.
  Reference<css::container::XNameAccess> names(set, UNO_QUERY_THROW);
  if (names->hasByName(name))
    names->getByName(name) >>= properties;
  return properties;
}

} // namespace

UnoViewlessLoad::Detected
UnoViewlessLoad::detect(const Reference<css::uno::XComponentContext>& office, const QString& url) {
  const Reference<css::uno::XInterface> types =
      service(office, "com.sun.star.document.TypeDetection");
  Reference<css::document::XTypeDetection> detection(types, UNO_QUERY_THROW);
  const css::beans::PropertyValue urlArgument(rtl::OUString("URL"), 0,
                                              css::uno::Any(toOUString(url)),
                                              css::beans::PropertyState_DIRECT_VALUE);
  Arguments descriptor(&urlArgument, 1);
  // The descriptor is passed by reference and detection may add entries to it, such as the
  // FilterName read back just below.
  const rtl::OUString type = detection->queryTypeByDescriptor(descriptor, true);
  if (type.isEmpty())
    return {};
  rtl::OUString filter = value(descriptor, "FilterName");
  if (filter.isEmpty())
    filter = value(entry(types, type), "PreferredFilter");
  if (filter.isEmpty())
    return {};
  const rtl::OUString document = value(
      entry(service(office, "com.sun.star.document.FilterFactory"), filter), "DocumentService");
  return {toQString(filter), toQString(document)};
}

Reference<css::lang::XComponent>
UnoViewlessLoad::load(const Reference<css::uno::XComponentContext>& office,
                      const QString& documentService, const Arguments& arguments) {
  Reference<css::frame::XLoadable> loadable(service(office, toOUString(documentService)),
                                            UNO_QUERY_THROW);
  const Reference<css::lang::XComponent> document(loadable, UNO_QUERY_THROW);
  try {
    loadable->load(arguments);
  } catch (...) {
    UnoDocument::Closer closer(document);
    throw;
  }
  return document;
}
