#pragma once

#include "StoreResult.h"

#include <QString>

#include <memory>
#include <optional>

// One profile file for the length of one operation: read it, look up or
// change values, write it back whole. Section and key names ignore case; a
// changed key keeps its place, a new key goes to the end of its section and
// a new section to the end of the file; keys it does not know and comments
// are kept. The file is UTF-8.
class IniFile {
public:
  explicit IniFile(const QString& path);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const QString& path() const { return path_; }

  // A missing file is an empty profile; a file that is there but cannot be
  // read is a failure, and the profile stays empty.
  StoreResult load();

  // A missing key, or a value that is no number, gives the default.
  // Numbers are decimal, or hexadecimal after "0x", "0X" or "$".
  int readInteger(const QString& section, const QString& key, int defaultValue) const;
  // Read as an integer: every non-zero value is true.
  bool readBool(const QString& section, const QString& key, bool defaultValue) const;
  QString readString(const QString& section, const QString& key, const QString& defaultValue) const;

  void writeInteger(const QString& section, const QString& key, int value);
  void writeBool(const QString& section, const QString& key, bool value);
  void writeString(const QString& section, const QString& key, const QString& value);

  // Replaces the file with the whole profile, by way of a temporary file:
  // a failure leaves the old file as it was.
  StoreResult save() const;

  static std::optional<int> parseInteger(const QString& text);

private:
  struct Data;
  QString path_;
  std::unique_ptr<Data> d_;
};
