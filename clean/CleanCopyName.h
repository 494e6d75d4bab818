#pragma once

#include <QString>

// The names a clean copy may take beside its original: <name><suffix>.<ext>,
// then, while that is taken, the backups' numbering (<name><suffix>~01.<ext>
// to ~98).
class CleanCopyName {
public:
  static constexpr int CandidateCount = 99;

  // extension (with its dot) replaces the original's when the copy is of
  // another form, as a macro-free package is.
  CleanCopyName(const QString& originalPath, const QString& suffix,
                const QString& extension = QString());

  QString candidate(int index) const;
  // The extension with its dot, as the original has it.
  QString extension() const { return ext_; }
  QString folder() const { return folder_; }
  // Whether every candidate is one name in the original's folder.
  bool valid() const;
  // Whether the first candidate fits the file system's limit of a name (a
  // numbered one may still pass it).
  bool fits() const;

private:
  QString name(int index) const;

  QString folder_; // with its trailing "/"
  QString base_;
  QString suffix_;
  QString ext_;
};
