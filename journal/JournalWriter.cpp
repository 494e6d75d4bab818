#include "JournalWriter.h"

#include "ThreadPriority.h"

#include <chrono>
#include <utility>

namespace {

// While a drop runs its steps are not announced one by one (waking a thread
// costs a system call per step); the writer looks for them this often.
constexpr std::chrono::milliseconds kPollWhileDropping{20};

} // namespace

JournalWriter::JournalWriter(std::unique_ptr<JournalStore> store, Failed failed)
    : store_(std::move(store))
    , failed_(std::move(failed))
    , thread_([this] { run(); }) {}

JournalWriter::~JournalWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void JournalWriter::started(quint64 token, const DropEntry& drop) {
  Item item{Item::Kind::Start, token, drop, {}};
  push(std::move(item), true);
}

void JournalWriter::step(quint64 token, StepEntry step) {
  Item item{Item::Kind::Step, token, {}, std::move(step)};
  push(std::move(item), false);
}

void JournalWriter::ended(quint64 token) {
  push(Item{Item::Kind::End, token, {}, {}}, true);
}

void JournalWriter::push(Item item, bool wake) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(item));
  }
  if (wake)
    wake_.notify_one();
}

void JournalWriter::flush() {
  std::unique_lock lock(mutex_);
  wake_.notify_one();
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void JournalWriter::settle() {
  std::unique_lock lock(mutex_);
  wake_.notify_one();
  idle_.wait(lock, [this] { return queue_.empty() && !busy_ && !checkpointing_; });
}

QString JournalWriter::takeFailure() {
  std::lock_guard lock(mutex_);
  return std::exchange(failure_, QString());
}

void JournalWriter::run() {
  // Drops and the rest of the program come first.
  platform::lowerThisThreadPriority();
  // The log is copied into the database once the writer is idle, never while
  // a drop waits for its commit; where that cannot be set, drops still go on.
  store_->deferCheckpoints();
  std::unique_lock lock(mutex_);
  bool dropsOpen = false;
  for (;;) {
    const auto ready = [this] { return !queue_.empty() || stopping_; };
    if (dropsOpen)
      wake_.wait_for(lock, kPollWhileDropping, ready);
    else
      wake_.wait(lock, ready);
    if (queue_.empty()) {
      if (stopping_)
        return;
      continue;
    }
    std::deque<Item> batch;
    batch.swap(queue_);
    busy_ = true;
    lock.unlock();
    for (Item& item : batch)
      process(item);
    // open_ is this thread's own: read without the lock.
    dropsOpen = !open_.empty();
    lock.lock();
    busy_ = false;
    if (queue_.empty()) {
      idle_.notify_all();
      checkpointWhileIdle(lock);
    }
  }
}

void JournalWriter::checkpointWhileIdle(std::unique_lock<std::mutex>& lock) {
  if (!unsaved_ || !open_.empty())
    return;
  unsaved_ = false;
  checkpointing_ = true;
  // The store is this thread's own; the lock is not needed for it.
  lock.unlock();
  store_->checkpoint();
  lock.lock();
  checkpointing_ = false;
  idle_.notify_all();
}

void JournalWriter::process(Item& item) {
  switch (item.kind) {
  case Item::Kind::Start: {
    auto drop = std::make_unique<OpenDrop>();
    drop->drop = std::move(item.drop);
    open_.emplace(item.token, std::move(drop));
    return;
  }
  case Item::Kind::Step: {
    const auto drop = open_.find(item.token);
    if (drop != open_.end())
      drop->second->steps.add(item.step);
    return;
  }
  case Item::Kind::End: {
    auto ended = open_.extract(item.token);
    if (ended.empty())
      return;
    OpenDrop& drop = *ended.mapped();
    const qint64 count = drop.steps.count();
    unsaved_ = true;
    if (store_->add(drop.drop, drop.steps.finish(), count))
      return;
    {
      std::lock_guard lock(mutex_);
      if (failure_.isEmpty())
        failure_ = QStringLiteral("%1: %2").arg(store_->file(), store_->error());
    }
    if (failed_)
      failed_();
    return;
  }
  }
}
