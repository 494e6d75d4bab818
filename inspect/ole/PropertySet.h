#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// One section of a serialized property set: the properties of one FMTID,
// read on demand. Reading a value whose stored type does not fit the asked
// form, or whose bytes run past the section, throws FormatError.
class PropertySet {
public:
  // The section of `fmtid` in a property-set stream, nullopt when the stream
  // holds no section of that FMTID. Throws FormatError on a malformed stream.
  // ansiCodePage is the code page of 8-bit strings when the section declares
  // none.
  static std::optional<PropertySet> fromStream(const QByteArray& stream, const QUuid& fmtid,
                                               int ansiCodePage);

  // Text of a string property; empty when absent. 8-bit strings are decoded
  // with the set's own code page, else the ANSI code page given.
  QString text(uint32_t id) const;
  // The bytes of a blob property; empty when absent.
  QByteArray blob(uint32_t id) const;
  // An integer of any stored width as unsigned 32 bits; 0 when absent.
  uint32_t number(uint32_t id) const;
  // A file time (100 ns units since 1601-01-01 UTC); 0 when absent.
  uint64_t fileTime(uint32_t id) const;
  // The ids of the properties the section holds, in id order.
  std::vector<uint32_t> ids() const;
  // The names of the section's properties (its dictionary, property 0) by
  // id; empty when the section has none.
  std::map<uint32_t, QString> dictionary() const;

private:
  PropertySet(QByteArray section, std::map<uint32_t, uint32_t> offsets, int ansiCodePage);
  // Type of the stored value and the offset of its data; nullopt when the
  // property is absent or stored as empty/null.
  std::optional<std::pair<uint16_t, uint64_t>> typed(uint32_t id) const;

  QByteArray section_;
  std::map<uint32_t, uint32_t> offsets_;
  int codePage_ = 0; // of the 8-bit strings
};
