#pragma once

#include <QString>

#include <optional>
#include <utility>

// Whether a dropped path is a folder, asked of the file system once and only
// when the answer matters: a plain rename works alike on both. Ask before the
// path is renamed away; the first answer is kept.
class FolderCheck {
public:
  explicit FolderCheck(QString path)
      : path_(std::move(path)) {}
  bool operator()() const;

private:
  QString path_;
  mutable std::optional<bool> folder_;
};
