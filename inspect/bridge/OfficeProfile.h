#pragma once

#include <QString>

#include <memory>

class QLockFile;
class QTemporaryDir;

// The office's user installation of our own, below the user's cache folder,
// never the user's own office profile. It is kept between runs, so that later
// starts are fast; two of our processes never share one, since each holds
// the lock of the numbered folder it uses.
class OfficeProfile {
public:
  OfficeProfile();
  ~OfficeProfile();
  OfficeProfile(const OfficeProfile&) = delete;
  OfficeProfile& operator=(const OfficeProfile&) = delete;

  // Takes a free folder; false, with the reason, when none can be made.
  bool acquire(QString& problem);
  bool acquired() const { return !folder_.isEmpty(); }
  // As the office takes it: a file URL.
  QString url() const;

  // Folders kept between runs; when all are in use, a temporary one serves.
  static constexpr int kKeptFolders = 4;

private:
  bool takeKeptFolder(const QString& base);
  static bool makePrivate(const QString& folder);

  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QTemporaryDir> temporary_;
  QString folder_;
};
