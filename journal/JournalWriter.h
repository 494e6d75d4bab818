#pragma once

#include "DropEntry.h"
#include "JournalStore.h"
#include "StepsCodec.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

// Writes the journal on a thread of its own, so that a drop never waits for
// it. The steps of a drop stream in while the drop runs and are encoded as
// they come; the writer stores each drop in one transaction once it has ended.
class JournalWriter {
public:
  // Runs on the writer's thread when a write fails.
  using Failed = std::function<void()>;

  JournalWriter(std::unique_ptr<JournalStore> store, Failed failed);
  // Writes everything handed over, then ends the thread.
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // Drops are told apart by a token, since one may start inside another.
  void started(quint64 token, const DropEntry& drop);
  void step(quint64 token, StepEntry step);
  void ended(quint64 token);

  // Waits until everything handed over is written.
  void flush();
  // As flush(), and until the log is copied into the database too.
  void settle();
  // Why the first failed write since the last call failed; empty if none did.
  QString takeFailure();

private:
  struct Item {
    enum class Kind { Start, Step, End } kind;
    quint64 token = 0;
    DropEntry drop;
    StepEntry step;
  };

  void push(Item item, bool wake);
  void run();
  void process(Item& item);
  void checkpointWhileIdle(std::unique_lock<std::mutex>& lock);

  std::unique_ptr<JournalStore> store_;
  Failed failed_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Item> queue_;
  bool busy_ = false;
  bool unsaved_ = false; // written since the last checkpoint; the writer's own
  bool checkpointing_ = false;
  bool stopping_ = false;
  QString failure_;

  // A drop whose steps are still coming in, encoded as they come.
  struct OpenDrop {
    DropEntry drop;
    StepsCodec::Encoder steps;
  };
  // The writer's own.
  std::map<quint64, std::unique_ptr<OpenDrop>> open_;
  std::thread thread_;
};
