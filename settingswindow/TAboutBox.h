#pragma once

#include <QDialog>
#include <QStringList>
#include <QUrl>

#include <functional>

class AboutLinkLabel;
class ConfigSwitch;
class QLabel;
class QPlainTextEdit;
class QPushButton;

struct TDropSettings;

// The About box: product, version, maker, the PDF reader's credit and the
// system, and the button that switches between common and individual
// configuration. Fixed size, on top, centred on its owner; made for one
// showing.
class TAboutBox : public QDialog {
  Q_OBJECT
public:
  using UrlOpener = std::function<bool(const QUrl&)>;

  TAboutBox(QWidget* owner, const TDropSettings& settings, ConfigSwitch& configSwitch,
            UrlOpener openUrl);

  // The mail link: subject and body filled in, encoded as a mail address wants.
  static QUrl mailUrl(const QString& address);

  QLabel* Label1;
  QLabel* Label2;
  AboutLinkLabel* Label3; // web address, opened on a double click
  AboutLinkLabel* Label4; // maker, a new mail on a click
  QPlainTextEdit* Memo1;
  QLabel* stxWindowsVersion;
  QPushButton* Button1;
  QPushButton* OKButton;

  void Button1Click();

protected:
  void showEvent(QShowEvent* event) override;

private:
  QWidget* buildPanel();
  void buildLinks(QWidget* panel);
  void fitMemoTo(const QStringList& lines);

  const TDropSettings& settings_;
  ConfigSwitch& configSwitch_;
  UrlOpener openUrl_;
};
