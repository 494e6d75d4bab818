#pragma once

#include <QString>

#include <com/sun/star/lang/XComponent.hpp>

// What every use of a loaded document needs, whatever it does with it.
namespace UnoDocument {

// The import filter the office chose for the loaded document; empty when unknown.
QString
filterName(const com::sun::star::uno::Reference<com::sun::star::lang::XComponent>& document);

// Closes the loaded document whatever happens while it is used, so that a
// warm office holds nothing of it afterwards.
class Closer {
public:
  explicit Closer(com::sun::star::uno::Reference<com::sun::star::lang::XComponent> document)
      : document_(std::move(document)) {}
  ~Closer();
  Closer(const Closer&) = delete;
  Closer& operator=(const Closer&) = delete;

private:
  com::sun::star::uno::Reference<com::sun::star::lang::XComponent> document_;
};

} // namespace UnoDocument
