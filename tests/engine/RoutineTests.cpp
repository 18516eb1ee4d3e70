// Routines, delayed calls and game time, driven by a hand-cranked clock.

#include "EngineFixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

class Clockwork : public engine::ComponentOf<Clockwork> {
 public:
  std::vector<std::string>* out = nullptr;

  engine::Routine Ticker(std::string name, float every) {
    for (int i = 1;; ++i) {
      co_await engine::WaitSeconds{every};
      out->push_back(name + " " + std::to_string(i) + " @" + Now());
    }
  }
  engine::Routine Phases() {
    out->push_back("begin @" + Now());
    co_await engine::NextFrame{};
    out->push_back("next frame @" + Now());
    co_await engine::EndOfFrame{};
    out->push_back("end of frame @" + Now());
  }
  engine::Routine StopsItself() {
    out->push_back("before");
    StopRoutine("self");
    co_await engine::NextFrame{};
    out->push_back("never");
  }
  engine::Routine Throws() {
    co_await engine::NextFrame{};
    throw std::runtime_error("broken step");
  }
  void LateUpdate() override {
    if (out && noteLate) out->push_back("late @" + Now());
  }
  std::string Now() const { return std::to_string(static_cast<int>(Tree().Time().time * 10 + 0.5)); }
  bool noteLate = false;
};

class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    Scenes({{"Main", R"(<Scene><Object name="Owner"/><Object name="Other"/></Scene>)"}});
    Open("Main");
    clock = At("Owner").AddComponent<Clockwork>();
    clock->out = &events;
  }
  Clockwork* clock = nullptr;
  std::vector<std::string> events;
};

TEST_F(RoutineTest, WaitsResumeInLaterFramesAtTheirTime) {
  clock->StartRoutine("tick", clock->Ticker("tick", 0.25F));
  Frames(6);  // 0.1 s each; times are in tenths
  // Each wait counts from the frame it began in.
  EXPECT_THAT(events, ElementsAre("tick 1 @3", "tick 2 @6"));
  events.clear();

  clock->noteLate = true;
  clock->StartRoutine(clock->Phases());
  Frames(1);
  EXPECT_THAT(events, ElementsAre("begin @6", "next frame @7", "late @7", "end of frame @7"));
}

TEST_F(RoutineTest, StoppedByNameAndWithTheirObject) {
  clock->StartRoutine("a", clock->Ticker("a", 0.1F));
  clock->StartRoutine("a", clock->Ticker("a2", 0.1F));
  clock->StartRoutine("b", clock->Ticker("b", 0.1F));
  Frames(1);
  EXPECT_TRUE(clock->IsRoutineRunning("a"));
  clock->StopRoutine("a");  // every routine kept under that name
  EXPECT_FALSE(clock->IsRoutineRunning("a"));
  Frames(1);
  EXPECT_THAT(events, ElementsAre("a 1 @1", "a2 1 @1", "b 1 @1", "b 2 @2"));
  events.clear();

  clock->StartRoutine("self", clock->StopsItself());
  EXPECT_FALSE(clock->IsRoutineRunning("self"));

  // A disabled component keeps its routines; a deactivated object loses them.
  clock->SetEnabled(false);
  Frames(1);
  At("Owner").SetActive(false);
  Frames(2);
  At("Owner").SetActive(true);
  Frames(1);
  EXPECT_THAT(events, ElementsAre("before", "b 3 @3"));

  At("Owner").SetActive(false);
  EXPECT_EQ(clock->StartRoutine("c", clock->Ticker("c", 1)), 0U);
  EXPECT_TRUE(sink->Contains("routine \"c\" not started: \"Owner\" is inactive"));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndDropped) {
  clock->StartRoutine("bad", clock->Throws());
  Frames(2);
  EXPECT_FALSE(clock->IsRoutineRunning("bad"));
  EXPECT_TRUE(sink->Contains("routine \"bad\" failed: broken step"));
}

TEST_F(RoutineTest, DelayedCallsFireOnTimeUnlessCancelledOrOrphaned) {
  clock->CallAfter(0.2F, [&] { events.push_back("first @" + clock->Now()); }, "first");
  clock->CallAfter(0.2F, [&] { events.push_back("cancelled"); }, "cancel-me");
  clock->CallAfter(0, [&] { events.push_back("soon @" + clock->Now()); });
  EXPECT_TRUE(clock->IsCallPending("cancel-me"));
  clock->CancelCalls("cancel-me");
  EXPECT_FALSE(clock->IsCallPending("cancel-me"));
  Frames(3);
  EXPECT_THAT(events, ElementsAre("soon @1", "first @2"));

  auto* other = At("Other").AddComponent<Clockwork>();
  other->CallAfter(0.2F, [&] { events.push_back("orphan"); });
  Tree().Destroy(At("Other"));
  Frames(2);
  EXPECT_EQ(events.size(), 2U);

  // By registered method name, like the engines' Invoke.
  auto* recorder = At("Owner").AddComponent<Recorder>();
  recorder->label = "r";
  journal.clear();
  recorder->InvokeAfter("Hit", 0.1F);
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("r:Start", "r:Hit"));
}

TEST_F(RoutineTest, TimeScaleSlowsWaitsButNotFrames) {
  Tree().SetTimeScale(0.5F);
  clock->StartRoutine("tick", clock->Ticker("tick", 0.1F));
  Frames(4);
  EXPECT_THAT(events, ElementsAre("tick 1 @1", "tick 2 @2"));
  EXPECT_EQ(Tree().Time().frameCount, 4U);
  EXPECT_NEAR(Tree().Time().deltaTime, 0.05, 1e-6);
}

}  // namespace
}  // namespace enginetest
