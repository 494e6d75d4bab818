/*
 * Checks which Qt platform options are added at start, and the notice naming modes that native
 * Wayland lacks. toolkitOptions adds -platform xcb;wayland only in a Wayland session that also has
 * an X display, and only when neither the environment nor a -platform or --platform argument
 * already chose.
 */
#include "PlatformChoice.h"
#include "WaylandNotice.h"

#include <gtest/gtest.h>

namespace {

const QByteArrayList kXWayland = {"-platform", "xcb;wayland"};

TEST(PlatformChoice, AWaylandSessionRunsOnXWaylandUnlessTheUserChose) {
  const struct {
    const char* name;
    QByteArrayList arguments;
    // The fields, in the order the rows fill them: platform variable, Wayland display, X display.
    PlatformChoice::Environment env;
    QByteArrayList expected;
  } rows[] = {
      {"Wayland with XWayland", {}, {"", "wayland-0", ":0"}, kXWayland},
      {"other options are kept apart", {"-display", ":1"}, {"", "wayland-0", ":0"}, kXWayland},
      {"QT_QPA_PLATFORM wins", {}, {"wayland", "wayland-0", ":0"}, {}},
      {"-platform wins", {"-platform", "wayland"}, {"", "wayland-0", ":0"}, {}},
      {"--platform wins", {"--platform", "wayland"}, {"", "wayland-0", ":0"}, {}},
      {"Wayland without XWayland", {}, {"", "wayland-0", ""}, {}},
      {"an X session", {}, {"", "", ":0"}, {}},
      {"no display at all", {}, {"", "", ""}, {}},
  };
  for (const auto& row : rows)
    EXPECT_EQ(PlatformChoice::toolkitOptions(row.arguments, row.env), row.expected) << row.name;
}

TEST(WaylandNotice, NamesTheModesThatCannotWorkOnNativeWaylandOnly) {
  // Non-Wayland platforms get no notice in either language, while wayland and wayland-egl get one.
  for (const int lang : {0, 1}) {
    EXPECT_TRUE(WaylandNotice::text(QStringLiteral("xcb"), lang).isEmpty());
    EXPECT_TRUE(WaylandNotice::shortText(QStringLiteral("offscreen"), lang).isEmpty());
  }
  EXPECT_TRUE(WaylandNotice::text(QStringLiteral("wayland"), 0).contains(u"常に手前に表示"));
  EXPECT_TRUE(WaylandNotice::text(QStringLiteral("wayland-egl"), 1).contains(u"Always on Top"));
  EXPECT_TRUE(WaylandNotice::text(QStringLiteral("wayland"), 1).contains(u"saved place"));
}

} // namespace
