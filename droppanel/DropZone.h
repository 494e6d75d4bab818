#pragma once

#include <QLabel>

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
  // Its caption and what a drop on it does, for screen readers.
  void describe(const QString& caption);

protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  int number_;
};
