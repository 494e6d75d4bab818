/*
 * Sends documents through a long-lived office process to make clean copies, and turns its failures
 * into bilingual texts. Each LegacyCleanOffice puts itself at the head of a process-wide chain
 * when constructed, with outer_ holding the previous head, so current() returns the newest one.
 * Destruction puts the previous head back. store lets one caller in at a time on busy_ and starts
 * or replaces the office through ensureRunning. After a lost connection or a timeout it drops the
 * office, so the next store starts a fresh one.
 */
#include "LegacyCleanOffice.h"

#include "BridgeTexts.h"
#include "LegacyCleanTexts.h"
#include "OfficeInstance.h"
#include "OfficeProfile.h"

namespace T = LegacyCleanTexts;

namespace {

// Head of the chain of living objects; it is read and written only under livingLock.
LegacyCleanOffice* living = nullptr;
std::mutex livingLock;

FindingText both(const BilingualText& text) {
  return {text.in(0), text.in(1)};
}

FindingText both(const BilingualText& text, const QString& detail) {
  return {text.in(0).arg(detail), text.in(1).arg(detail)};
}

// The office's own words follow the message on a line of their own.
FindingText withDetail(const BilingualText& text, const QString& detail) {
  FindingText message{text.in(0), text.in(1)};
  if (!detail.isEmpty()) {
    message.ja += u'\n' + detail;
    message.en += u'\n' + detail;
  }
  return message;
}

// Maps each outcome other than Stored to its message; Stored gives an empty text. TimedOut shows
// limits.load truncated to whole seconds, so 90500 ms reads 90.
FindingText failure(const OfficeStoreResult& result, ExtensionGroup group,
                    const OfficeLimits& limits) {
  using Outcome = OfficeStoreResult::Outcome;
  switch (result.outcome) {
  case Outcome::NotLoaded:
    return withDetail(BridgeTexts::kNotLoaded, result.detail);
  case Outcome::WrongKind:
    return both(group == ExtensionGroup::Spreadsheet ? BridgeTexts::kNotASpreadsheet
                                                     : BridgeTexts::kNotATextDocument,
                result.detail);
  case Outcome::StepFailed:
    return both(T::kStepFailed, result.detail);
  case Outcome::NotStored:
    return both(T::kNotStored, result.detail);
  case Outcome::ConnectionLost:
    return both(T::kOfficeEnded);
  case Outcome::TimedOut:
    return both(
        T::kTimedOut,
        QString::number(std::chrono::duration_cast<std::chrono::seconds>(limits.load).count()));
  case Outcome::Stored:
    break;
  }
  return {};
}

} // namespace

LegacyCleanOffice::LegacyCleanOffice(OfficeLimits limits)
    : limits_(limits)
    , profile_(std::make_shared<OfficeProfile>()) {
  const std::lock_guard<std::mutex> lock(livingLock);
  outer_ = living;
  living = this;
}

LegacyCleanOffice::~LegacyCleanOffice() {
  {
    const std::lock_guard<std::mutex> lock(livingLock);
    // The outer object is restored only when this one is the current head.
    if (living == this)
      living = outer_;
  }
  office_.reset();
}

LegacyCleanOffice* LegacyCleanOffice::current() {
  const std::lock_guard<std::mutex> lock(livingLock);
  return living;
}

bool LegacyCleanOffice::ensureRunning(FindingText& error) {
  if (office_ && office_->alive())
    return true;
  // One that crashed, hung or was ended from outside is replaced.
  office_.reset();
  QString problem;
  // The profile folder is acquired before every start. A failure puts the problem text under both
  // kCannotStart and kNoWorkFolder in each language.
  if (!profile_->acquire(problem)) {
    error = {T::kCannotStart.in(0) + u'\n' + T::kNoWorkFolder.in(0).arg(problem),
             T::kCannotStart.in(1) + u'\n' + T::kNoWorkFolder.in(1).arg(problem)};
    return false;
  }
  auto office = std::make_shared<OfficeInstance>(limits_, nullptr);
  office->keepWhileRunning(profile_);
  // start fills one problem text per language, index 0 and 1 as in BilingualText::in.
  QString problems[2];
  if (!office->start(profile_->url(), problems)) {
    error = {T::kCannotStart.in(0) + u'\n' + problems[0],
             T::kCannotStart.in(1) + u'\n' + problems[1]};
    return false;
  }
  // office_ is set only after a successful start, so a failed start leaves it empty and the next
  // store tries again.
  office_ = office;
  return true;
}

bool LegacyCleanOffice::store(const QString& sourceUrl, const QString& targetUrl,
                              ExtensionGroup group, const OfficeCleanSteps& steps,
                              FindingText& error) {
  // Only one store runs at a time per object; ensureRunning and office_ are touched only under
  // this lock.
  const std::lock_guard<std::mutex> lock(busy_);
  if (!ensureRunning(error))
    return false;
  const OfficeStoreResult result = office_->storeClean(sourceUrl, targetUrl, group, steps);
  using Outcome = OfficeStoreResult::Outcome;
  if (result.outcome == Outcome::Stored)
    return true;
  if (result.outcome == Outcome::ConnectionLost || result.outcome == Outcome::TimedOut)
    office_.reset();
  error = failure(result, group, limits_);
  return false;
}
