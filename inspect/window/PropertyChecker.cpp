#include "PropertyChecker.h"

#include "TFPrptyFrm.h"

PropertyChecker::PropertyChecker(const TDropSettings& settings, UserPort& user,
                                 ReportReaders readers)
    : settings_(settings)
    , user_(user)
    , readers_(std::move(readers)) {}

PropertyChecker::~PropertyChecker() {
  if (TFPrptyFrm* window = window_) {
    window_.clear();
    window->disconnect();
    window->close();
  }
}

void PropertyChecker::filePropertyCheck(int /*bxNo*/, const QString& fileName) {
  if (!window_) {
    window_ = new TFPrptyFrm(settings_, user_, readers_);
    // A closing window is as good as gone: the next check opens a new one.
    QObject::connect(window_, &TFPrptyFrm::closed, window_, [this] { window_.clear(); });
  }
  // A guard: the run may let events run, and one of them may close the window.
  QPointer<TFPrptyFrm> window = window_;
  window->show();
  window->raise();
  window->UpdateFileSummary(fileName);
}

void PropertyChecker::closePropertyWindow() {
  if (window_)
    window_->close();
}
