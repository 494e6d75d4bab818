#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

// The bundled manual in a window of the program, for a desktop where no
// browser takes it. Its links lead through the manual; addresses outside it
// go to the desktop.
class HelpWindow : public QWidget {
  Q_OBJECT
public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows the page; false with the reason when it cannot be read.
  bool showPage(const QString& page, QString* reason);
  QTextBrowser* browser() const { return browser_; }

private:
  QTextBrowser* browser_;
};
