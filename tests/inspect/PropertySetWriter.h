#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <vector>

// Format identifiers of the property sets the tests write.
namespace Fmtid {
inline const QUuid Summary(u"{F29F85E0-4FF9-1068-AB91-08002B27B3D9}");
inline const QUuid DocSummary(u"{D5CDD502-2E9C-101B-9397-08002B2CF9AE}");
inline const QUuid UserDefined(u"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}");
inline const QUuid MediaFile(u"{64440492-4C8B-11D1-8B70-080036B11A03}");
inline const QUuid Video(u"{64440491-4C8B-11D1-8B70-080036B11A03}");
inline const QUuid Audio(u"{64440490-4C8B-11D1-8B70-080036B11A03}");
inline const QUuid Shell(u"{28636AA6-953D-11D2-B5D6-00C04FD918D0}");
} // namespace Fmtid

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
  // The names of the section's properties (property 0, which has no type),
  // in the section's 8-bit code page.
  PropertySetWriter& dictionary(const std::vector<std::pair<uint32_t, QByteArray>>& names);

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
