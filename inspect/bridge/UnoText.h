#pragma once

#include <QString>

#include <rtl/ustring.hxx>

// Strings across the UNO boundary: both sides are UTF-16.
inline QString toQString(const rtl::OUString& text) {
  return QString(reinterpret_cast<const QChar*>(text.getStr()), text.getLength());
}

inline rtl::OUString toOUString(const QString& text) {
  return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()), text.size());
}
