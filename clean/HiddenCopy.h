#pragma once

#include "FileOps.h"

#include <QString>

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

  // Gives the copy the mode and the first free name of the candidates,
  // never replacing anything; published receives its path. ENAMETOOLONG or
  // EEXIST when no candidate could be taken.
  platform::Result publish(const CleanCopyName& name, unsigned mode, QString& published);

  // Takes the unpublished copy away now; false when it could not be.
  bool remove();

private:
  QString path_; // empty once published or removed
};
