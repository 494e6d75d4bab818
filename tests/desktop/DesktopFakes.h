#pragma once

#include "AppStore.h"
#include "DesktopServices.h"
#include "PanelDropPort.h"
#include "PanelEnvironment.h"
#include "PanelStore.h"
#include "PropertyCheckPort.h"
#include "QuestionPort.h"
#include "RecordingUserPort.h"
#include "TDropSettings.h"

#include <QApplication>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// One application object for every GUI test of the process, off screen
// unless the caller chose a platform.
inline void ensureApplication() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "tessaly-test";
  static char* argv[] = {name, nullptr};
  if (!qApp)
    new QApplication(argc, argv);
}

// A screen of fixed density; the virtual screen can be changed later.
struct FixedScreen {
  double dpi = 96;
  std::shared_ptr<QSize> size = std::make_shared<QSize>(1920, 1080);

  PanelEnvironment environment() const {
    PanelEnvironment env;
    env.dpi = [d = dpi] { return d; };
    env.virtualScreen = [s = size] { return *s; };
    return env;
  }
};

// The panel's keys, kept in memory; each write is recorded by what it
// held: "position size trns".
class MemoryPanelStore : public PanelStore {
public:
  WindowGeometry geometry = TDropSettings::DropPanelDefaults;
  int trnsNum = 25;
  QStringList writes;

  WindowGeometry readGeometry() override { return geometry; }
  StoreResult write(const WindowIni::PanelState& state) override {
    QStringList held;
    if (state.position) {
      geometry.Left = state.position->x();
      geometry.Top = state.position->y();
      held << QStringLiteral("position");
    }
    if (state.size) {
      geometry.Width = state.size->width();
      geometry.Height = state.size->height();
      held << QStringLiteral("size");
    }
    trnsNum = state.trnsNum;
    held << QStringLiteral("trns");
    writes << held.join(QLatin1Char(' '));
    return StoreResult::success();
  }
};

// Hover notifications and drops as the panel reports them, as text:
// "enter 2", "leave 2", "background in", "background out", "drop a|b".
class RecordingDropPort : public PanelDropPort {
public:
  QStringList events;
  std::function<void(const QStringList&)> onDrop;

  void resetZone() override { events << QStringLiteral("reset"); }
  void zoneEntered(int zone) override { events << QStringLiteral("enter %1").arg(zone); }
  void zoneLeft(int zone) override { events << QStringLiteral("leave %1").arg(zone); }
  void backgroundEntered() override { events << QStringLiteral("background in"); }
  void backgroundLeft() override { events << QStringLiteral("background out"); }
  void drop(const QStringList& paths) override {
    events << QStringLiteral("drop ") + paths.join(QLatin1Char('|'));
    if (onDrop)
      onDrop(paths);
  }
};

// Records which saves were asked for: "close", "hide", "flag 1=0" ...
class RecordingAppStore : public AppStore {
public:
  std::function<void(TDropSettings&)> onLoad;
  QStringList saves;
  QString failure; // the error every save answers

  void load(TDropSettings& settings) override {
    if (onLoad)
      onLoad(settings);
  }
  QString saveAtClose(TDropSettings&) override { return record(QStringLiteral("close")); }
  QString saveAtHide(TDropSettings&) override { return record(QStringLiteral("hide")); }
  QString saveWindowFlag(TDropSettings& s, int k) override {
    const bool value = k == 1 ? s.FormStyle : k == 2 ? s.FormSizeable : s.FormTPMode;
    return record(QStringLiteral("flag %1=%2").arg(k).arg(value ? 1 : 0));
  }

private:
  QString record(const QString& what) {
    saves << what;
    return failure;
  }
};

// The next queued answer; none once the queue is empty.
template <typename T> std::optional<T> takeFront(std::deque<T>& queue) {
  if (queue.empty())
    return std::nullopt;
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}

class QueuedQuestion : public QuestionPort {
public:
  std::deque<Answer> answers;
  QStringList asked;

  Answer askExit(const QString& text) override {
    asked << text;
    return takeFront(answers).value_or(Answer::Other);
  }
};

// A property report that only notes what it was asked.
class RecordingPropertyCheck : public PropertyCheckPort {
public:
  QStringList checked;
  bool windowOpen = false;
  std::function<void()> duringCheck; // what the user does while a report runs

  void filePropertyCheck(int bxNo, const QString& fileName) override {
    checked << QStringLiteral("%1 %2").arg(bxNo).arg(fileName);
    windowOpen = true;
    if (duringCheck)
      std::exchange(duringCheck, nullptr)();
  }
  bool propertyWindowExists() const override { return windowOpen; }
  void closePropertyWindow() override { windowOpen = false; }
};

inline DesktopServices testServices(TDropSettings& settings, AppStore& store,
                                    PanelStore& panelStore, UserPort& user, QuestionPort& question,
                                    const PanelEnvironment& env,
                                    TrayIcon::Availability trayAvailable) {
  return {settings,
          store,
          panelStore,
          user,
          question,
          env,
          std::move(trayAvailable),
          {},
          [] { return std::make_unique<RecordingPropertyCheck>(); },
          {}};
}

// Everything a settings window needs in a test, recording or answering
// what the window asks of it.
struct WindowFakes {
  TDropSettings settings;
  RecordingAppStore store;
  MemoryPanelStore panelStore;
  RecordingUserPort user;
  QueuedQuestion question;
  FixedScreen screen;

  DesktopServices services(TrayIcon::Availability trayAvailable = [] { return true; }) {
    return testServices(settings, store, panelStore, user, question, screen.environment(),
                        std::move(trayAvailable));
  }
};
