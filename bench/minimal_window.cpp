// The baseline of the start-up benchmark: the least a Qt Widgets program
// does to show a small window, reporting its first paint like the program.
#include <QApplication>
#include <QLabel>

#include <cstdio>

namespace {
class Window : public QLabel {
protected:
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    if (!reported_) {
      reported_ = true;
      std::fputs("painted\n", stdout);
      std::fflush(stdout);
    }
  }

private:
  bool reported_ = false;
};
} // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  Window window;
  window.setText(QStringLiteral("「秘」"));
  window.setAlignment(Qt::AlignCenter);
  window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  window.setGeometry(50, 50, 150, 243);
  window.show();
  return app.exec();
}
