#include "PropertyChecker.h"

#include "TFPrptyFrm.h"

PropertyChecker::PropertyChecker(const TDropSettings& settings, UserPort& user,
                                 ReportReaders readers, CleanMaker cleaner)
    : settings_(settings)
    , user_(user)
    , readers_(std::move(readers))
    , cleaner_(std::move(cleaner)) {}

// The window goes with the program without a close: its place is written
// only when the user or the drop dispatch closes it.
PropertyChecker::~PropertyChecker() {
  delete window_.data();
}

void PropertyChecker::filePropertyCheck(int /*bxNo*/, const QString& fileName) {
  if (!window_) {
    window_ = new TFPrptyFrm(settings_, user_, readers_, cleaner_);
    // A closing window is as good as gone: the next check opens a new one.
    QObject::connect(window_, &TFPrptyFrm::closed, window_, [this] { window_.clear(); });
  }
  window_->show();
  window_->raise();
  window_->UpdateFileSummary(fileName);
}

void PropertyChecker::closePropertyWindow() {
  if (window_)
    window_->close();
}
