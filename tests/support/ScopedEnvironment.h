#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <optional>
#include <utility>

// Sets environment variables for as long as it lives, then puts back what
// was there before.
class ScopedEnvironment {
public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    for (auto it = saved_.crbegin(); it != saved_.crend(); ++it) {
      if (it->second)
        qputenv(it->first.constData(), *it->second);
      else
        qunsetenv(it->first.constData());
    }
  }

  void set(const char* name, const QString& value) {
    saved_.append({name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                         : std::nullopt});
    qputenv(name, value.toUtf8());
  }

private:
  QList<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};
