/*
 * Reads document properties through one office process that is kept across calls. Both public
 * readers go through read(), which checks the file, gets a live office from runningOffice, hands
 * it a fully encoded URL, and then either copies the values out or throws a ReportFailure worded
 * by failureReason. runningOffice reuses office_ while it answers alive(); otherwise it acquires
 * the shared profile folder and starts a new instance, calling startNotice_ before and after the
 * start. A lost connection or a timeout drops office_, so the next read starts a new office, and
 * every failure leaves through the throwing readFailed.
 */
#include "UnoOfficeBridge.h"

#include "BridgeTexts.h"
#include "ExtensionGroup.h"
#include "OfficeInstance.h"
#include "OfficeProfile.h"
#include "ReportFailure.h"
#include "ReportLabels.h"
#include "ReportValues.h"
#include "TDropSettings.h"
#include "UserPort.h"

#include <QFileInfo>
#include <QUrl>

namespace T = BridgeTexts;

UnoOfficeBridge::UnoOfficeBridge(const TDropSettings& settings, UserPort& user, OfficeLimits limits)
    : settings_(settings)
    , user_(user)
    , limits_(limits)
    , profile_(std::make_shared<OfficeProfile>()) {}

UnoOfficeBridge::~UnoOfficeBridge() = default;

void UnoOfficeBridge::ReadCalcProperties(const QString& fileName, ReportValues& values) {
  read(ExtensionGroup::Spreadsheet, fileName, values);
}

void UnoOfficeBridge::ReadWriterProperties(const QString& fileName, ReportValues& values) {
  read(ExtensionGroup::TextDocument, fileName, values);
}

void UnoOfficeBridge::read(ExtensionGroup group, const QString& fileName, ReportValues& values) {
  const int lang = settings_.LangNum;
  // A folder or a pipe named like a document would only keep the office busy.
  const QFileInfo file(fileName);
  // readFailed never returns, so a missing file stops here and the isFile test below only sees
  // paths that exist.
  if (!file.exists())
    readFailed(fileName, ReportLabels::kNoSuchFile.in(lang));
  if (!file.isFile())
    readFailed(fileName, T::kNotAFile.in(lang));

  // The office stays ours while it reads, even if a nested run replaces it.
  const std::shared_ptr<OfficeInstance> office = runningOffice(group);
  // Encoded, so that spaces, "%", "#" and any script in the name survive.
  const QString url = QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded);
  // The values reach the caller only when the outcome is Read; on every other outcome the caller's
  // values are left untouched.
  const OfficeReadResult result = office->read(url, group);
  using Outcome = OfficeReadResult::Outcome;
  if (result.outcome == Outcome::Read) {
    values = result.values;
    return;
  }
  // Gone or hung: the next document gets a new office.
  if ((result.outcome == Outcome::ConnectionLost || result.outcome == Outcome::TimedOut) &&
      office_ == office)
    office_.reset();
  readFailed(fileName, failureReason(result, group));
}

QString UnoOfficeBridge::failureReason(const OfficeReadResult& result, ExtensionGroup group) const {
  const int lang = settings_.LangNum;
  using Outcome = OfficeReadResult::Outcome;
  switch (result.outcome) {
  case Outcome::NotLoaded:
    // The office's detail is added on its own line only when it gave one.
    return result.detail.isEmpty() ? T::kNotLoaded.in(lang)
                                   : T::kNotLoaded.in(lang) + u'\n' + result.detail;
  case Outcome::WrongKind:
    return (group == ExtensionGroup::Spreadsheet ? T::kNotASpreadsheet : T::kNotATextDocument)
        .in(lang)
        .arg(result.detail);
  case Outcome::PropertyFailed:
    return T::kPropertyFailed.in(lang).arg(result.detail);
  case Outcome::ConnectionLost:
    return T::kOfficeEnded.in(lang);
  case Outcome::TimedOut:
    // The limit is shown in whole seconds, so a load limit of 90500 ms prints as 90.
    return T::kLoadTimedOut.in(lang).arg(
        std::chrono::duration_cast<std::chrono::seconds>(limits_.load).count());
  case Outcome::Read:
    break;
  }
  // Reached only for Read, which read() never passes here.
  return QString();
}

std::shared_ptr<OfficeInstance> UnoOfficeBridge::runningOffice(ExtensionGroup group) {
  if (office_ && office_->alive())
    return office_;
  // One that crashed or was ended from outside is let go and replaced.
  office_.reset();

  const int lang = settings_.LangNum;
  const BilingualText& cannotStart =
      group == ExtensionGroup::Spreadsheet ? T::kCalcCannotStart : T::kWriterCannotStart;
  QString problem;
  // When acquire fails it fills problem with the reason, and that reason becomes the second line
  // of the message.
  if (!profile_->acquire(problem))
    throw ReportFailure(cannotStart.in(lang) + u'\n' + T::kNoProfile.in(lang).arg(problem));
  // The callback lets the user's events keep being handled while the instance waits.
  auto office = std::make_shared<OfficeInstance>(limits_, [this] { user_.pumpEvents(); });
  // The instance holds its own reference to the profile, so the folder can outlive the bridge
  // while that office still runs.
  office->keepWhileRunning(profile_);
  if (startNotice_)
    startNotice_(true);
  const bool started = office->start(profile_->url(), lang, problem);
  if (startNotice_)
    startNotice_(false);
  if (!started)
    throw ReportFailure(cannotStart.in(lang) + u'\n' + problem);
  // Only a started office is stored; after a failure office_ stays empty and the next document
  // tries again.
  office_ = office;
  return office;
}

void UnoOfficeBridge::readFailed(const QString& fileName, const QString& reason) const {
  throw ReportFailure(ReportLabels::readFailed(settings_.LangNum, fileName, reason));
}
