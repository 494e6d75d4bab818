#pragma once

#include "OfficeBridge.h"
#include "OfficeLimits.h"

#include <functional>
#include <memory>

class OfficeInstance;
class OfficeProfile;
class UserPort;
struct OfficeReadResult;
struct TDropSettings;
enum class ExtensionGroup;

// The office bridge of this build: an office process of our own, started
// for the first document and kept for every later one, until the bridge goes
// (with the property window, or at the end of a command). An office that
// ended or hangs is replaced by a new one for the next document.
class UnoOfficeBridge : public OfficeBridge {
public:
  UnoOfficeBridge(const TDropSettings& settings, UserPort& user, OfficeLimits limits = {});
  ~UnoOfficeBridge() override;
  UnoOfficeBridge(const UnoOfficeBridge&) = delete;
  UnoOfficeBridge& operator=(const UnoOfficeBridge&) = delete;

  // Told when an office begins to start (true) and when it is up or failed (false).
  void setStartNotice(std::function<void(bool starting)> notice) {
    startNotice_ = std::move(notice);
  }

  void ReadCalcProperties(const QString& fileName, ReportValues& values) override;
  void ReadWriterProperties(const QString& fileName, ReportValues& values) override;

private:
  void read(ExtensionGroup group, const QString& fileName, ReportValues& values);
  std::shared_ptr<OfficeInstance> runningOffice(ExtensionGroup group);
  QString failureReason(const OfficeReadResult& result, ExtensionGroup group) const;
  [[noreturn]] void readFailed(const QString& fileName, const QString& reason) const;

  const TDropSettings& settings_;
  UserPort& user_;
  OfficeLimits limits_;
  // Declared before the office: the office ends before its folder is let go.
  // An office ended in the background keeps it until it is gone.
  std::shared_ptr<OfficeProfile> profile_;
  std::shared_ptr<OfficeInstance> office_;
  std::function<void(bool starting)> startNotice_;
};
