// The press step of play scripts: how it reads, and what the player does
// with the buttons the scene answers with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script.h"
#include "app/script_player.h"

namespace {

using engine::InputState;
using engine::Vec2;

TEST(ScriptPress, ReadsOneButtonNameOrSaysWhatIsWrong) {
  struct Case {
    std::string text;
    std::string name;
    std::string error;
  };
  // An empty error marks a text that must parse; the others must fail with exactly this message,
  // not just contain it.
  const Case cases[] = {
      {"press backBttn\n", "backBttn", ""},
      {"  press   LibraryTab   # the footer\n", "LibraryTab", ""},
      {"wait 1\npress\n", "", "script line 2: press needs the name of a button"},
      {"press # nothing before the comment\n", "", "script line 1: press needs the name of a button"},
      {"press Share Restart\n", "", "script line 1: unexpected 'Restart'"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto script = Script::Parse(c.text, error);
    if (!c.error.empty()) {
      EXPECT_FALSE(script) << c.text;
      EXPECT_EQ(error, c.error) << c.text;
      // Without a script there are no steps to look at, so a refused case ends here.
      continue;
    }
    ASSERT_TRUE(script) << c.text << error;
    ASSERT_EQ(script->steps.size(), 1u) << c.text;
    EXPECT_EQ(script->steps[0].kind, ScriptStep::Kind::Press);
    EXPECT_EQ(script->steps[0].name, c.name);
    EXPECT_EQ(script->steps[0].line, 1);
  }
}

// Plays a parsed script against a scene that answers with the given centres.
struct PressRun {
  // The hooks capture this, so a run must stay where it was built: a copy or a move would leave
  // them writing to the old object.
  explicit PressRun(const std::string& text, std::vector<Vec2> centres, bool fingers = false)
      : player(Parsed(text), Hooks(std::move(centres)), fingers) {}

  // A text that fails to parse is reported, then replaced by an empty script, since a
  // constructor's initialiser cannot end the test.
  static Script Parsed(const std::string& text) {
    std::string error;
    auto script = Script::Parse(text, error);
    EXPECT_TRUE(script) << error;
    return script.value_or(Script{});
  }
  ScriptPlayer::Hooks Hooks(std::vector<Vec2> centres) {
    return {.screenshot = [this](const std::string& path) { shots.push_back(path); },
            .buttonCentres =
                [this, centres](const std::string& name) {
                  // Noted before answering, so a test can tell which name was looked up and how
                  // often.
                  asked.push_back(name);
                  return centres;
                }};
  }
  // One frame: what the player queued, as the engine's input sees it.
  void Frame() {
    // The order matters: the player queues its events, BeginFrame turns them into this frame's
    // input state, and only then is the player told that the frame is over. The clock is the frame
    // number over 60, so frame 30 is at 0.5 seconds.
    player.BeforeFrame(input, frame / 60.0, kHeight);
    input.BeginFrame();
    player.AfterFrame();
    ++frame;
  }

  static constexpr int kHeight = 960;
  ScriptPlayer player;
  InputState input;
  // Declared after player and so built after it: the hooks that fill these must not be called
  // while the player is being constructed.
  std::vector<std::string> asked, shots;
  int frame = 0;
};

TEST(ScriptPress, ClicksTheCentreOfTheOneButtonNamed) {
  // The same press must arrive as a touch or as a mouse click, depending on the flag.
  for (bool fingers : {false, true}) {
    PressRun run("press backBttn\n", {{44, 920}}, fingers);
    run.Frame();
    EXPECT_EQ(run.asked, std::vector<std::string>{"backBttn"});
    if (fingers) {
      ASSERT_EQ(run.input.touchCount(), 1);
      EXPECT_EQ(run.input.touch(0).position.x, 44);
      EXPECT_EQ(run.input.touch(0).position.y, 920);
    } else {
      EXPECT_TRUE(run.input.mouseButtonDown(0));
      EXPECT_EQ(run.input.mousePosition().x, 44);
      // The centre comes out as it went in: 920 of 960, not 40 counted from the other edge.
      EXPECT_EQ(run.input.mousePosition().y, 920);
    }
    // The release comes one frame after the press, at the same place.
    run.Frame();
    if (fingers) {
      ASSERT_EQ(run.input.touchCount(), 1);
      EXPECT_EQ(run.input.touch(0).phase, engine::TouchPhase::Ended);
    } else {
      EXPECT_TRUE(run.input.mouseButtonUp(0));
      EXPECT_EQ(run.input.mousePosition().y, 920);
    }
    // A third frame lets the player see that no step is left.
    run.Frame();
    EXPECT_TRUE(run.player.finished());
    EXPECT_EQ(run.player.error(), "");
  }
}

TEST(ScriptPress, NoButtonOrSeveralStopTheScriptAtThatLine) {
  struct Case {
    std::vector<Vec2> centres;
    std::string error;
  };
  const Case cases[] = {
      {{}, "script line 2: no active, pressable button named 'Switch'"},
      {{{100, 100}, {100, 200}, {100, 300}}, "script line 2: 3 active, pressable buttons are named 'Switch'"},
  };
  for (const Case& c : cases) {
    PressRun run("frames 1\npress Switch\nscreenshot after.png\n", c.centres);
    // One frame more than the three steps, so a player that wrongly carried on would have had time
    // to take the picture.
    for (int i = 0; i < 4; ++i) run.Frame();
    EXPECT_TRUE(run.player.finished());
    EXPECT_EQ(run.player.error(), c.error);
    EXPECT_FALSE(run.input.mouseButton(0)) << "nothing was pressed";
    EXPECT_TRUE(run.shots.empty()) << "no step after the failed one runs";
  }
}

}  // namespace
