/*
 * Feeds small play scripts to Script::Parse and checks both outcomes: the list of steps it
 * returns, or the message it leaves in the error string. Rejected texts go through one helper that
 * hands back the message, which the tests search for the line number and the reason. Accepted
 * texts are checked step by step, after a fatal assertion that parsing succeeded. Nothing here
 * plays a script.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/bounds.h"

namespace {

using Kind = ScriptStep::Kind;

// Uses EXPECT, not ASSERT, because a fatal assertion cannot return from a function with a result;
// a text wrongly accepted is reported and the error string is still returned.
std::string ErrorOf(std::string_view text) {
  std::string error;
  const auto script = Script::Parse(text, error);
  EXPECT_FALSE(script) << "accepted: " << text;
  return error;
}

TEST(ScriptParser, NumbersOutOfRangeAreAnErrorNamingTheLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      // Beyond int: a plain cast would give a negative frame count.
      {"wait 1\nframes 3000000000\n", "script line 2: frames wants a number from 0 to 1000000, not 3000000000"},
      {"frames 99999999999999999999999999\n", "script line 1: frames wants"},
      {"frames 1000001\n", "script line 1: frames wants"},
      {"frames -1\n", "script line 1: frames wants"},
      {"frames 2.5\n", "script line 1: frames wants a whole number"},
      {"frames 1e400\n", "script line 1: frames wants"},
      {"frames nan\n", "script line 1: frames wants"},
      {"frames inf\n", "script line 1: frames wants"},
      {"frames 12abc\n", "script line 1: frames wants a whole number from 0 to 1000000, not '12abc'"},
      {"\n\nwait 1e39\n", "script line 3: wait wants a number from 0 to 86400"},
      {"wait -0.5\n", "script line 1: wait wants"},
      {"tap 1 99999\n", "script line 1: tap wants a number from -16384 to 16384, not 99999"},
      {"drag 0 0 10 10 -1\n", "script line 1: drag wants"},
      {"pinch 10 10 -5 50 1\n", "script line 1: pinch wants a number from 0 to 16384"},
      {"wheel 10 10 5000000000\n", "script line 1: wheel wants"},
      {"wheel 10 10 1e30\n", "script line 1: wheel wants"},
      {"move 1 NaN\n", "script line 1: move wants"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string error = ErrorOf(c.text);
    // A substring search lets a row give just the start of the message where the rest doesn't
    // matter.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(ScriptParser, NumbersAtTheEdgesOfTheirRangesAreKept) {
  const std::string text =
      "frames 1000000\nframes 0\nwait 86400\ntap -16384 16384\nwheel 0 0 -1000\n"
      "wheel 0 0 +3\npinch 1 2 0 16384 0.5\nframes 1e2\n";
  std::string error;
  const auto script = Script::Parse(text, error);
  ASSERT_TRUE(script) << error;
  // Fatal, since the checks below index steps 0 to 7.
  ASSERT_EQ(script->steps.size(), 8u);
  EXPECT_EQ(script->steps[0].count, engine::bounds::kScriptFrames);
  EXPECT_EQ(script->steps[1].count, 0);
  // Exact float comparison works here: 86400, 16384 and 0.5 have exact binary forms.
  EXPECT_EQ(script->steps[2].seconds, 86400.f);
  EXPECT_EQ(script->steps[3].x, -16384.f);
  EXPECT_EQ(script->steps[3].y, 16384.f);
  EXPECT_EQ(script->steps[4].count, -1000);
  EXPECT_EQ(script->steps[5].count, 3);
  EXPECT_EQ(script->steps[6].kind, Kind::Pinch);
  EXPECT_EQ(script->steps[6].to, 16384.f);
  EXPECT_EQ(script->steps[6].seconds, 0.5f);
  // A whole number may be written with an exponent: 1e2 is 100 frames.
  EXPECT_EQ(script->steps[7].count, 100);
  EXPECT_EQ(script->steps[7].line, 8);
}

TEST(ScriptParser, TodaySetsACalendarDayAndRefusesAnythingElse) {
  std::string error;
  const auto script = Script::Parse("today 2027-01-31\n", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->steps[0].kind, Kind::Today);
  EXPECT_EQ(script->steps[0].count, 20849);  // days since 1970-01-01
  // 2027-02-30 has the right shape but is no real day.
  for (const char* bad : {"today\n", "today 2027-02-30\n", "today 31.01.2027\n", "today 2027-01-31 x\n"})
    EXPECT_NE(ErrorOf(bad).find("script line 1: "), std::string::npos) << bad;
}

TEST(ScriptParser, TypeKeepsTheRestOfTheLineAndNeedsSomeText) {
  std::string error;
  const auto script = Script::Parse("type  crème brûlée  \nkey find\nkey erase\n", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->steps[0].kind, Kind::Type);
  // The spaces around the text are dropped, the one inside stays.
  EXPECT_EQ(script->steps[0].name, "crème brûlée");
  EXPECT_EQ(script->steps[1].key, engine::Key::Find);
  EXPECT_EQ(script->steps[2].key, engine::Key::Erase);
  EXPECT_EQ(ErrorOf("type   \n"), "script line 1: type needs the text to type");
}

TEST(ScriptParser, ALineLongerThanItsBoundIsAnError) {
  // Two bytes of "# " plus the filler make exactly the bound; the newline is not counted.
  const std::string atBound = "# " + std::string(engine::bounds::kScriptLineBytes - 2, 'x') + "\n";
  std::string error;
  EXPECT_TRUE(Script::Parse(atBound + "wait 1\n", error)) << error;

  const std::string over = "wait 1\nscreenshot " + std::string(engine::bounds::kScriptLineBytes, 'a') + ".png\n";
  EXPECT_NE(ErrorOf(over).find("script line 2: longer than 4096 bytes"), std::string::npos) << ErrorOf(over);
}

}  // namespace
