// Starts an office through the bridge, reads the document named on the
// command line, says so, and waits to be killed: the test of what happens to
// the office when its owner ends without a word.
#include "RecordingUserPort.h"
#include "ReportValues.h"
#include "TDropSettings.h"
#include "UnoOfficeBridge.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  TDropSettings settings;
  RecordingUserPort user;
  UnoOfficeBridge bridge(settings, user);
  ReportValues values;
  bridge.ReadWriterProperties(app.arguments().value(1), values);
  std::printf("read %s\n", values.TitleStr.toUtf8().constData());
  std::fflush(stdout);
  for (;;)
    std::this_thread::sleep_for(std::chrono::hours(1));
}
