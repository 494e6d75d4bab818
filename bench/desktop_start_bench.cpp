// Start-up time to the first paint of the drop panel and idle memory of the
// desktop program, against a minimal Qt Widgets window started the same way;
// and the time a second start takes to hand over to the running program. The
// program starts twice per round: with the settings window shown beside the
// panel, and to the panel alone with the settings window in the tray. CPU
// time is the process's own until its first paint (in clock ticks).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Sample {
  double startMs = 0;
  double cpuMs = 0; // until the first paint
  double rssMb = 0;
  double secondStartMs = 0; // tessaly only
  QString failure;          // a measurement that could not be taken
};

void writeFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(content);
}

// A configuration that opens the panel with one header zone at start; the
// settings window shown too, or kept in the tray.
void prepareConfig(const QString& home, bool inTray) {
  const QString folder = home + QStringLiteral("/Orvanti/Brisken(x64)");
  writeFile(
      folder + QStringLiteral("/tessaly.ini"),
      QByteArray("[Window]\nFormStyle=1\n[Condition]\nDBox_Flg=1\nFldChkBx1=1\nHDCmbBx1=1\n") +
          (inTray ? "ICON_Flg=1\n" : ""));
  writeFile(folder + QStringLiteral("/$uHdr_Name.Txt"),
            QStringLiteral("\uFEFF（なし）\r\n「秘」\r\n").toUtf8());
}

double cpuMs(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return 0;
  const QByteArray line = stat.readAll();
  // The fields after the command's name, which may hold spaces.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13)
    return 0;
  const double ticks = fields[11].toDouble() + fields[12].toDouble();
  return ticks * 1000.0 / double(::sysconf(_SC_CLK_TCK));
}

double rssMb(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return 0;
}

// A second start while the first runs: it asks the first to come forward
// and ends; -1 when it does not end, or ends in failure.
double secondStartMs(const QString& program, const QProcessEnvironment& env) {
  QProcess second;
  second.setProcessEnvironment(env);
  QElapsedTimer clock;
  clock.start();
  second.start(program, {});
  if (!second.waitForFinished(10000) || second.exitStatus() != QProcess::NormalExit ||
      second.exitCode() != 0)
    return -1;
  return clock.nsecsElapsed() / 1e6;
}

Sample run(const QString& program, bool secondStart, bool inTray = false) {
  QTemporaryDir home;
  prepareConfig(home.path(), inTray);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
  env.insert(QStringLiteral("TESSALY_PROBE_PAINT"), QStringLiteral("1"));
  if (!env.contains(QStringLiteral("DISPLAY")))
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess process;
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  Sample sample;
  QElapsedTimer clock;
  clock.start();
  process.start(program, {});
  while (process.waitForReadyRead(10000)) {
    if (process.readAllStandardOutput().contains("painted")) {
      sample.startMs = clock.nsecsElapsed() / 1e6;
      sample.cpuMs = cpuMs(process.processId());
      break;
    }
  }
  if (sample.startMs == 0)
    sample.failure = QStringLiteral("no first paint");
  QThread::msleep(1500); // idle
  if (process.state() == QProcess::Running)
    sample.rssMb = rssMb(process.processId());
  if (sample.failure.isEmpty() && sample.rssMb <= 0)
    sample.failure = QStringLiteral("the program was gone after its start");
  if (sample.failure.isEmpty() && secondStart) {
    sample.secondStartMs = secondStartMs(program, env);
    if (sample.secondStartMs < 0)
      sample.failure = QStringLiteral("the second start did not end well");
  }
  process.kill();
  process.waitForFinished();
  return sample;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double least(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  std::vector<double> ourMs, trayMs, baseMs, ourCpu, trayCpu, baseCpu, ourMb, trayMb, baseMb,
      secondMs;
  for (int i = 0; i < rounds; ++i) {
    const Sample ours = run(QStringLiteral(TESSALY_BINARY), true);
    const Sample base = run(QStringLiteral(MINIMAL_WINDOW_BINARY), false);
    const Sample tray = run(QStringLiteral(TESSALY_BINARY), false, true);
    const std::pair<const char*, const Sample*> samples[] = {
        {"tessaly", &ours}, {"minimal window", &base}, {"tessaly to the tray", &tray}};
    for (const auto& [name, sample] : samples) {
      if (!sample->failure.isEmpty()) {
        QTextStream(stderr) << name << ": " << sample->failure << ", no figures\n";
        return 1;
      }
    }
    ourMs.push_back(ours.startMs);
    ourCpu.push_back(ours.cpuMs);
    secondMs.push_back(ours.secondStartMs);
    ourMb.push_back(ours.rssMb);
    trayMs.push_back(tray.startMs);
    trayCpu.push_back(tray.cpuMs);
    trayMb.push_back(tray.rssMb);
    baseMs.push_back(base.startMs);
    baseCpu.push_back(base.cpuMs);
    baseMb.push_back(base.rssMb);
  }
  QTextStream out(stdout);
  const double b = median(baseMs), bc = median(baseCpu);
  const auto ratio = [](double a, double z) { return z > 0 ? a / z : 0; };
  out << "start to panel painted, median of " << rounds << " (goal <= 1.2x the minimal window)\n";
  out << "  minimal window:                     " << b << " ms wall, " << bc << " ms cpu, "
      << median(baseMb) << " MB idle\n";
  const std::pair<const char*, const std::vector<double>*> starts[][3] = {
      {{"  settings window and panel:          ", &ourMs}, {"", &ourCpu}, {"", &ourMb}},
      {{"  panel, settings window in the tray: ", &trayMs}, {"", &trayCpu}, {"", &trayMb}}};
  for (const auto& start : starts) {
    const double t = median(*start[0].second), c = median(*start[1].second);
    out << start[0].first << t << " ms wall, " << c << " ms cpu, " << median(*start[2].second)
        << " MB idle (goal <= 50 MB); ratio " << ratio(t, b) << "x wall, " << ratio(c, bc)
        << "x cpu\n";
  }
  out << "  (the tray start needs a tray on the display, trayer for one; without a tray the\n"
         "   settings window is shown minimized and its pages are made at start)\n";
  out << "  fastest start: tessaly " << least(ourMs) << " ms, to the tray " << least(trayMs)
      << " ms, minimal window " << least(baseMs) << " ms\n";
  const double s = median(secondMs);
  out << "  second start to its end (median): " << s << " ms, " << ratio(s, b)
      << "x the minimal window's start\n";
  QFile load(QStringLiteral("/proc/loadavg"));
  if (load.open(QIODevice::ReadOnly))
    out << "  load average (1 min): " << load.readAll().split(' ').value(0) << "\n";
  return 0;
}
