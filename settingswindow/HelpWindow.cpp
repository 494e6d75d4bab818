#include "HelpWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , browser_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  browser_->setObjectName(QStringLiteral("HelpBrowser"));
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(720, 560);
  connect(browser_, &QTextBrowser::sourceChanged, this,
          [this] { setWindowTitle(browser_->documentTitle()); });
}

bool HelpWindow::showPage(const QString& page, QString* reason) {
  // QTextBrowser shows an empty page for a file it cannot read: read it first
  // to have the reason.
  QFile file(page);
  if (QFileInfo(page).isDir() || !file.open(QIODevice::ReadOnly)) {
    *reason = QFileInfo(page).isDir() ? QStringLiteral("Is a directory") : file.errorString();
    return false;
  }
  browser_->setSource(QUrl::fromLocalFile(page));
  setWindowTitle(browser_->documentTitle());
  return true;
}
