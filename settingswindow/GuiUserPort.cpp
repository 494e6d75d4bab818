#include "GuiUserPort.h"

#include "BilingualText.h"
#include "TDropSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>

namespace {
const BilingualText kCopying{u"フォルダーをコピーしています", u"Copying the folder"};
const BilingualText kCancel{u"キャンセル", u"Cancel"};
const BilingualText kYes{u"はい(&Y)", u"&Yes"};
const BilingualText kNo{u"いいえ(&N)", u"&No"};
constexpr qint64 kShowEveryMs = 50;
} // namespace

GuiUserPort::GuiUserPort(const TDropSettings& settings)
    : settings_(settings) {}

GuiUserPort::~GuiUserPort() = default;

QString GuiUserPort::title() {
  return QStringLiteral("Tessaly");
}

int GuiUserPort::showBox(QMessageBox::Icon icon, const QString& text,
                         QMessageBox::StandardButtons buttons,
                         QMessageBox::StandardButton defaultButton, Dismissal dismissal) {
  // No owner: the box is centred on the screen. It must not vanish behind
  // the panel, which may float above every other window.
  // The program's texts break lines with CR LF; a label wants a bare LF.
  QString shown = text;
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QMessageBox box(icon, title(), shown, buttons);
  // Messages name files and list entries: "<b>" in a name is text, not markup.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(defaultButton);
  if (QAbstractButton* yes = box.button(QMessageBox::Yes))
    yes->setText(kYes.in(settings_.LangNum));
  if (QAbstractButton* no = box.button(QMessageBox::No))
    no->setText(kNo.in(settings_.LangNum));
  if (dismissal == Dismissal::NoAnswer) {
    // A hidden button of its own, so that Escape is not taken as No.
    QPushButton* none = box.addButton(QMessageBox::Cancel);
    none->hide();
    box.setEscapeButton(none);
  }
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  return box.exec();
}

void GuiUserPort::message(const QString& text) {
  showBox(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void GuiUserPort::errorMessage(const QString& text) {
  showBox(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

void GuiUserPort::warningMessage(const QString& text) {
  showBox(QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool GuiUserPort::ask(const QString& text, bool yesIsDefault) {
  return showBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                 yesIsDefault ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

UserPort::Reply GuiUserPort::question(const QString& text, bool yesIsDefault) {
  switch (showBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                  yesIsDefault ? QMessageBox::Yes : QMessageBox::No, Dismissal::NoAnswer)) {
  case QMessageBox::Yes:
    return Reply::Yes;
  case QMessageBox::No:
    return Reply::No;
  default:
    return Reply::Dismissed;
  }
}

QuestionPort::Answer GuiUserPort::askExit(const QString& text) {
  switch (showBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                  Dismissal::NoAnswer)) {
  case QMessageBox::Yes:
    return Answer::Yes;
  case QMessageBox::No:
    return Answer::No;
  default:
    return Answer::Other;
  }
}

void GuiUserPort::pumpEvents() {
  QCoreApplication::processEvents();
}

bool GuiUserPort::progress(int done, int total) {
  if (!progress_) {
    progress_ = std::make_unique<QProgressDialog>(kCopying.in(settings_.LangNum),
                                                  kCancel.in(settings_.LangNum), 0, total);
    progress_->setWindowTitle(title());
    // Not modal: the settings window stays usable while a folder is copied,
    // so that a new copy limit counts in the running copy.
    progress_->setWindowFlag(Qt::WindowStaysOnTopHint);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setMinimumDuration(300);
  }
  // A count shown per file of a large tree costs more than the copy; the
  // events still run for every file, so Cancel is heard at once.
  if (sinceShown_.isValid() && sinceShown_.elapsed() < kShowEveryMs && done < total) {
    QCoreApplication::processEvents();
    return !progress_->wasCanceled();
  }
  sinceShown_.start();
  progress_->setMaximum(std::max(total, 1));
  progress_->setLabelText(kCopying.in(settings_.LangNum) +
                          QStringLiteral(" (%1 / %2)").arg(done).arg(total));
  progress_->setValue(std::min(done, progress_->maximum()));
  QCoreApplication::processEvents();
  return !progress_->wasCanceled();
}

void GuiUserPort::endProgress() {
  progress_.reset();
  sinceShown_.invalidate();
}
