#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream(stdout)
      << "usage: tessaly-cli --zone N [--config DIR] [--now YYYY-MM-DDTHH:MM:SS] PATH...\n";
  return 0;
}
