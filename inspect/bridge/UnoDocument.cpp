/*
 * Reads the import filter from a loaded model's arguments, and closes documents on scope exit
 * through Closer.
 */
#include "UnoDocument.h"

#include "UnoText.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/util/XCloseable.hpp>

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY;

QString UnoDocument::filterName(const Reference<css::lang::XComponent>& document) {
  Reference<css::frame::XModel> model(document, UNO_QUERY);
  if (!model.is())
    return QString();
  for (const css::beans::PropertyValue& arg : model->getArgs()) {
    rtl::OUString name;
    // The first FilterName argument holding a string wins; a missing model or argument gives empty
    // text.
    if (arg.Name == "FilterName" && (arg.Value >>= name))
      return toQString(name);
  }
  return QString();
}

UnoDocument::Closer::~Closer() {
  try {
    // close(true) hands ownership to the office, and a component that cannot close is disposed;
    // errors are swallowed because a destructor must not throw.
    Reference<css::util::XCloseable> closeable(document_, UNO_QUERY);
    if (closeable.is())
      closeable->close(true);
    else
      document_->dispose();
  } catch (const css::uno::Exception&) {
  }
}
