/*
 * Checks how the saver's command-line parser turns arguments and an optional window value passed
 * separately into a mode, a target window, a root-window flag, an idle time and an error text.
 * Each table case is parsed on its own and compared field by field, and the failing cases must set
 * the error mode and a non-empty message.
 */
#include "saver/command_line.h"

#include <gtest/gtest.h>

namespace {

using saver::SaverMode;

struct Case {
  std::vector<std::string> args;
  // Passed to the parser as a separate second argument; null means no value was given.
  const char* xscreensaverWindow;
  SaverMode mode;
  std::optional<unsigned long> window;
  // Expected only when a root switch finds no window value.
  bool rootWindow;
};

TEST(CommandLineTest, SwitchesAndXScreenSaverFormsPickModeAndWindow) {
  const Case cases[] = {
      {{"/s"}, nullptr, SaverMode::Run, std::nullopt, false},
      {{"-S"}, nullptr, SaverMode::Run, std::nullopt, false},
      {{"/S"}, nullptr, SaverMode::Run, std::nullopt, false},
      {{"/p", "1234"}, nullptr, SaverMode::Preview, 1234UL, false},
      {{"/p1234"}, nullptr, SaverMode::Preview, 1234UL, false},
      {{"-L", "77"}, nullptr, SaverMode::Preview, 77UL, false},
      {{"/c:1234"}, nullptr, SaverMode::Configure, 1234UL, false},
      {{"/c"}, nullptr, SaverMode::Configure, std::nullopt, false},
      {{}, nullptr, SaverMode::Configure, std::nullopt, false},
      {{"/x"}, nullptr, SaverMode::Configure, std::nullopt, false},
      {{"file.txt"}, nullptr, SaverMode::Configure, std::nullopt, false},
      {{"/a", "5"}, nullptr, SaverMode::ChangePassword, std::nullopt, false},
      {{"--root"}, "0x2a00007", SaverMode::Run, 0x2a00007UL, false},
      {{"-root"}, "4242", SaverMode::Run, 4242UL, false},
      {{"-root"}, nullptr, SaverMode::Run, std::nullopt, true},
      {{"--window-id", "0x400001"}, nullptr, SaverMode::Preview, 0x400001UL, false},
      {{"-window-id", "4194305"}, nullptr, SaverMode::Preview, 4194305UL, false},
      {{"--window-id=0X1F"}, nullptr, SaverMode::Preview, 0x1FUL, false},
      // Standard flags around the forms are ignored.
      {{"--fps", "-root", "-visual", "default"}, "0x10", SaverMode::Run, 0x10UL, false},
      {{"-install", "/s"}, nullptr, SaverMode::Run, std::nullopt, false},
      {{"--help"}, nullptr, SaverMode::Usage, std::nullopt, false},
  };
  for (const Case& c : cases) {
    std::string text;
    // Joins the arguments for the trace so a failing case names itself.
    for (const auto& a : c.args) text += a + " ";
    SCOPED_TRACE(text);
    const saver::SaverCommand command = saver::parseCommandLine(c.args, c.xscreensaverWindow);
    EXPECT_EQ(command.mode, c.mode);
    EXPECT_EQ(command.window, c.window);
    EXPECT_EQ(command.rootWindow, c.rootWindow);
  }
}

TEST(CommandLineTest, UnusableWindowsAreErrors) {
  // A missing, non-numeric or zero id, or digits followed by junk, are errors.
  const std::vector<std::vector<std::string>> cases = {{"/p"},
                                                       {"/p", "x"},
                                                       {"--window-id"},
                                                       {"--window-id", "zz"},
                                                       {"-window-id", "0"},
                                                       {"--window-id", "12abc"}};
  for (const auto& args : cases) {
    const auto command = saver::parseCommandLine(args, nullptr);
    EXPECT_EQ(command.mode, SaverMode::Error) << args[0];
    EXPECT_FALSE(command.error.empty());
  }
  // An unreadable separate window value makes the root switch an error too.
  EXPECT_EQ(saver::parseCommandLine({"-root"}, "nonsense").mode, SaverMode::Error);
}

TEST(CommandLineTest, IdleWatchTakesMinutesFromOneToADay) {
  // The idle time is whole minutes from 1 up to 1440, one day, with one or two dashes.
  const std::pair<std::vector<std::string>, int> good[] = {
      {{"--idle-watch", "1"}, 1}, {{"-idle-watch", "10"}, 10}, {{"--idle-watch", "1440"}, 1440}};
  for (const auto& [args, minutes] : good) {
    const auto command = saver::parseCommandLine(args, nullptr);
    EXPECT_EQ(command.mode, SaverMode::IdleWatch) << args[1];
    EXPECT_EQ(command.idleMinutes, minutes) << args[1];
  }
  // Missing, zero, one past the day, negative, far too large, suffixed and empty values are all
  // rejected.
  const std::vector<std::vector<std::string>> bad = {
      {"--idle-watch"},       {"--idle-watch", "0"},     {"--idle-watch", "1441"},
      {"--idle-watch", "-5"}, {"--idle-watch", "99999"}, {"--idle-watch", "5m"},
      {"--idle-watch", ""}};
  for (const auto& args : bad) {
    const auto command = saver::parseCommandLine(args, nullptr);
    EXPECT_EQ(command.mode, SaverMode::Error) << (args.size() > 1 ? args[1] : "(none)");
    EXPECT_FALSE(command.error.empty());
  }
}
}  // namespace
