#pragma once

#include "FileOps.h"

#include <QString>

#include <future>

class CleanCopyName;

// The copy while it is written and proved: an empty file under a hidden name
// in the original's folder, removed again unless it was published.
class HiddenCopy {
public:
  HiddenCopy() = default;
  HiddenCopy(const HiddenCopy&) = delete;
  HiddenCopy& operator=(const HiddenCopy&) = delete;
  ~HiddenCopy();

  // Creates the file beside the original, ending in its extension so that
  // the inspection takes it for the same kind.
  platform::Result create(const QString& folder, const QString& extension);
  QString path() const { return path_; }

  // Gives the written copy its mode and makes its content last, on a thread
  // of its own, so that the disk works while the copy is proved.
  void startFinishing(unsigned mode);

  // Gives the finished copy the first free name of the candidates, never
  // replacing anything; published receives its path. ENAMETOOLONG or EEXIST
  // when no candidate could be taken. With syncFolder false the new name is
  // made last by the caller, once for many copies (syncFolderNames).
  platform::Result publish(const CleanCopyName& name, unsigned mode, QString& published,
                           bool syncFolder = true);

  // Takes the unpublished copy away now; false when it could not be.
  bool remove();

private:
  platform::Result finished(unsigned mode);

  QString path_; // empty once published or removed
  std::future<platform::Result> finishing_;
};
