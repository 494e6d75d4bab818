#pragma once

#include "QuestionPort.h"
#include "UserPort.h"

#include <QElapsedTimer>
#include <QMessageBox>

#include <memory>

class QProgressDialog;
struct TDropSettings;

// Messages and questions as modal boxes captioned with the application
// title and centred on the screen; long work as a progress dialog.
class GuiUserPort : public UserPort, public QuestionPort {
public:
  explicit GuiUserPort(const TDropSettings& settings);
  ~GuiUserPort() override;

  static QString title();

  void message(const QString& text) override;
  void errorMessage(const QString& text) override;
  // An OK box with the warning icon: something went wrong, the work goes on.
  void warningMessage(const QString& text);
  bool ask(const QString& text, bool yesIsDefault) override;
  // Escape and the title bar's close button dismiss the question.
  Reply question(const QString& text, bool yesIsDefault) override;
  void pumpEvents() override;
  bool progress(int done, int total) override;
  Answer askExit(const QString& text) override;
  // The long work has ended: the progress dialog goes.
  void endProgress();

private:
  // What Escape and the window's close button do: take the box's own
  // choice (No where there is one), or give no answer at all.
  enum class Dismissal { ByButtons, NoAnswer };

  int showBox(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
              QMessageBox::StandardButton defaultButton,
              Dismissal dismissal = Dismissal::ByButtons);

  const TDropSettings& settings_;
  std::unique_ptr<QProgressDialog> progress_;
  QElapsedTimer sinceShown_; // since the dialog last showed a count
};
