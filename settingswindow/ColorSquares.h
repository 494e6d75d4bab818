#pragma once

#include <QWidget>

#include <array>

// One row of four colour squares, one per zone group, with at most one
// current square (none at start). A click makes a square current; from the
// keyboard the arrows move the current square and Space or Enter asks for
// its colour.
class ColorSquares : public QWidget {
  Q_OBJECT
public:
  static constexpr int kCount = 4;

  ColorSquares(int squareSize, QWidget* parent = nullptr);

  void setColors(const std::array<int, kCount>& values);
  int current() const { return current_; }
  // -1 for none; tells nothing.
  void setCurrent(int index);
  int squareSize() const { return squareSize_; }
  QRect squareRect(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

signals:
  // The user made another square current.
  void currentChanged(int index);
  // Space or Enter on the current square: its colour is to be chosen.
  void colorRequested(int index);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void choose(int index);

  int squareSize_;
  std::array<int, kCount> values_{};
  int current_ = -1;
};
