#pragma once

#include "DropEntry.h"
#include "DropRecorder.h"

#include <functional>
#include <vector>

class JournalWriter;

// Hands the steps of each drop to the journal's writer as they are
// reported. Each result is described here and now, before anyone else
// could touch it: its identity, and for a folder backup the fingerprint of
// its tree. Steps reported outside a drop are not kept.
class JournalRecorder : public DropRecorder {
public:
  // The writer for a drop that starts; null while the journal cannot be
  // written, and the drop then goes unrecorded.
  using WriterOf = std::function<JournalWriter*()>;
  // A drop has ended and handed over.
  using Ended = std::function<void()>;

  JournalRecorder(DropSource source, WriterOf writerOf, Ended ended)
      : source_(source)
      , writerOf_(std::move(writerOf))
      , ended_(std::move(ended)) {}

  void dropStarted(int zone, qsizetype items) override;
  void dropEnded() override;
  void renamed(const QString& from, const QString& to) override;
  void copied(const QString& source, const QString& copy) override;
  void replaced(const QString& source, const QString& target, bool sourceRemoved) override;
  void folderBackedUp(const QString& source, const QString& backup) override;

  // A drop has started and not yet ended.
  bool dropOpen() const { return !open_.empty(); }

private:
  struct Open {
    quint64 token;
    JournalWriter* writer;
  };
  void add(StepKind kind, const QString& source, const QString& result);

  DropSource source_;
  WriterOf writerOf_;
  Ended ended_;
  // A drop that lets events run may see another one start inside it.
  std::vector<Open> open_;
  quint64 lastToken_ = 0;
};
