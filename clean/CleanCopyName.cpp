#include "CleanCopyName.h"

#include "NamePath.h"
#include "NumberingSuffix.h"

#include <climits>

CleanCopyName::CleanCopyName(const QString& originalPath, const QString& suffix,
                             const QString& extension)
    : suffix_(suffix) {
  const NamePath path = NamePath::split(originalPath);
  folder_ = path.dir;
  // Split where the writer table and the inspection see the extension, also
  // in a name that is nothing else (".pdf"): a copy without it would be
  // inspected as no kind at all, and prove nothing.
  const qsizetype dot = path.name.lastIndexOf(QLatin1Char('.'));
  base_ = dot >= 0 ? path.name.left(dot) : path.name;
  ext_ = dot >= 0 ? path.name.mid(dot) : QString();
  if (!extension.isEmpty())
    ext_ = extension;
}

QString CleanCopyName::name(int index) const {
  const QString numbering = index == 0 ? QString() : NumberingSuffix::forCounter(index);
  return base_ + suffix_ + numbering + ext_;
}

QString CleanCopyName::candidate(int index) const {
  return folder_ + name(index);
}

bool CleanCopyName::valid() const {
  return isSingleComponent(name(0));
}

bool CleanCopyName::fits() const {
  return name(0).toUtf8().size() <= NAME_MAX;
}
