#pragma once

#include <QString>

#include <functional>

struct TDropSettings;

// The name that footer addition gives a file or folder: the footer is added
// to the base name after a footer of the same text (with any numbering
// suffix) came off, and, on request, an older date stamp of the same pattern.
class FooterName {
public:
  // isFolder is asked only for a name with an all-digit extension, the one
  // place where files and folders differ. exchangeStamp: the footer is a
  // written date stamp that replaces an older one.
  FooterName(const TDropSettings& settings, const QString& name,
             const std::function<bool()>& isFolder, const QString& footer, bool exchangeStamp);

  QString name() const { return numbered(QString()); }
  // The backup candidate with the numbering suffix of the counter.
  QString withCounter(int counter) const;

private:
  QString numbered(const QString& suffix) const;

  QString base_;
  QString footer_;
  QString ext_;
  bool left_;
  bool footerAfterExt_ = false; // folders with an all-digit extension
};
