#pragma once

#include "OfficeCleaning.h"
#include "OfficeLimits.h"
#include "findings/Finding.h"

#include <QString>

#include <memory>
#include <mutex>

class OfficeInstance;
class OfficeProfile;
enum class ExtensionGroup;

// The office that makes legacy clean copies. While one lives, every copy of
// the process goes through its office, started at the first copy and kept
// (a batch of files pays the start once); it ends with the object.
class LegacyCleanOffice {
public:
  explicit LegacyCleanOffice(OfficeLimits limits = {});
  ~LegacyCleanOffice();
  LegacyCleanOffice(const LegacyCleanOffice&) = delete;
  LegacyCleanOffice& operator=(const LegacyCleanOffice&) = delete;

  // The one living now, or nullptr.
  static LegacyCleanOffice* current();

  // Stores the clean copy of sourceUrl at targetUrl (both in a private
  // folder); false with the reason in both languages.
  bool store(const QString& sourceUrl, const QString& targetUrl, ExtensionGroup group,
             const OfficeCleanSteps& steps, FindingText& error);

private:
  bool ensureRunning(FindingText& error);

  OfficeLimits limits_;
  std::mutex busy_;
  // Declared before the office: the office ends before its folder is let go.
  std::shared_ptr<OfficeProfile> profile_;
  std::shared_ptr<OfficeInstance> office_;
  LegacyCleanOffice* outer_ = nullptr;
};
