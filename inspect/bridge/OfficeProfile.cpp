#include "OfficeProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

OfficeProfile::OfficeProfile() = default;
OfficeProfile::~OfficeProfile() = default;

bool OfficeProfile::acquire(QString& problem) {
  if (acquired())
    return true;
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                       QStringLiteral("/tessaly");
  if (!QDir().mkpath(base)) {
    problem = base;
    return false;
  }
  if (takeKeptFolder(base))
    return true;
  temporary_ = std::make_unique<QTemporaryDir>(base + QStringLiteral("/office-XXXXXX"));
  if (!temporary_->isValid()) {
    problem = temporary_->errorString();
    temporary_.reset();
    return false;
  }
  folder_ = temporary_->path();
  return true;
}

bool OfficeProfile::takeKeptFolder(const QString& base) {
  for (int slot = 0; slot < kKeptFolders; ++slot) {
    const QString folder = base + QStringLiteral("/office-%1").arg(slot);
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral(".lock"));
    // Never stale by age: only the death of its holder frees a folder.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
      if (!makePrivate(folder))
        return false;
      lock_ = std::move(lock);
      folder_ = folder;
      return true;
    }
  }
  return false;
}

bool OfficeProfile::makePrivate(const QString& folder) {
  // The profile keeps the documents' recent state; other users have no business in it.
  constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder, kOwnerOnly))
    return false;
  return QFile::setPermissions(folder, kOwnerOnly);
}

QString OfficeProfile::url() const {
  return QUrl::fromLocalFile(folder_).toString(QUrl::FullyEncoded);
}
