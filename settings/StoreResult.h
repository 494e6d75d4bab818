#pragma once

#include <QString>

#include <system_error>

// Outcome of reading or writing one settings file: an empty error is
// success; a failure names the file, so that the caller can show it.
struct StoreResult {
  QString filePath;
  std::error_code error;

  bool ok() const { return !error; }
  explicit operator bool() const { return ok(); }
  static StoreResult success() { return {}; }
  static StoreResult failure(const QString& filePath, std::error_code error) {
    return {filePath, error};
  }
  // The text to show for a failure, in the language of langNum.
  QString message(int langNum) const;
};
