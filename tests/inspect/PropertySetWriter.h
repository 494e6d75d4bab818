#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <vector>

// Writes serialized property-set streams: one or more sections, each with
// its code page property and typed values, laid out as the published format
// gives them.
class PropertySetWriter {
public:
  enum VarType : uint16_t {
    I2 = 2,
    I4 = 3,
    Bool = 11,
    Ui1 = 17,
    Ui2 = 18,
    Ui4 = 19,
    I8 = 20,
    Lpstr = 30,
    Lpwstr = 31,
    Filetime = 64,
  };

  // Starts a section; the following values go into it. A code page of -1
  // leaves the code page property out.
  PropertySetWriter& section(const QUuid& fmtid, int codePage = 1252);

  PropertySetWriter& text8(uint32_t id, const QByteArray& bytes); // VT_LPSTR
  PropertySetWriter& wide(uint32_t id, const QString& text);      // VT_LPWSTR
  PropertySetWriter& integer(uint32_t id, VarType type, int64_t value);
  PropertySetWriter& fileTime(uint32_t id, uint64_t value);
  PropertySetWriter& raw(uint32_t id, uint16_t type, const QByteArray& value);

  QByteArray stream() const;

private:
  struct Property {
    uint32_t id;
    QByteArray typedValue;
  };
  struct Section {
    QUuid fmtid;
    std::vector<Property> properties;
  };
  std::vector<Section> sections_;
};
