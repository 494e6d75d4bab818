#pragma once

class RestartSteps;
class UserPort;
struct TDropSettings;

// Theme0 to Theme4: the theme changes with a restart, also when the chosen
// theme is the current one.
class ThemeSwitch {
public:
  ThemeSwitch(TDropSettings& settings, UserPort& user, RestartSteps& steps)
      : s_(settings)
      , user_(user)
      , steps_(steps) {}

  void run(int styleNum);

private:
  TDropSettings& s_;
  UserPort& user_;
  RestartSteps& steps_;
};
