#pragma once

#include <QColor>
#include <QLabel>

// A link of the About box: its text changes colour under the pointer and it
// reports clicks. A label without a link target is plain text.
class AboutLinkLabel : public QLabel {
  Q_OBJECT
public:
  struct Colors {
    QColor normal;
    QColor hover;
  };

  AboutLinkLabel(const QString& name, const QString& text, Colors colors, bool linked,
                 QWidget* parent);

  bool linked() const { return linked_; }

signals:
  void clicked();
  void doubleClicked();

protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void paintText(const QColor& color);

  Colors colors_;
  bool linked_;
};
