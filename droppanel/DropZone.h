#pragma once

#include <QLabel>

#include <functional>

// One coloured, captioned drop zone of the panel. It takes no drop itself:
// the panel hit-tests the zones and receives every drop.
class DropZone : public QLabel {
  Q_OBJECT
public:
  explicit DropZone(int number, QWidget* parent = nullptr);

  int number() const { return number_; }
  void setColor(const QColor& color);
  QColor color() const;
  // Raised in transparent mode, lowered otherwise.
  void setRaised(bool raised);
  bool isRaised() const;
  // The tooltip is made when it shows, from the settings of that moment.
  void setToolTipSource(std::function<QString()> source);
  QString toolTipText() const;
  // Its caption and what a drop on it does, for screen readers.
  void describe(const QString& caption);

protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  int number_;
  std::function<QString()> toolTipSource_;
};
