// Skipping idle frames: a run that jumps over the frames where nothing is due
// ends exactly where one that steps every frame ends (every object's place,
// colour and activity, every animator's state, the events and routines that
// ran, the clock), and it jumps only where nothing is due.

#include "EngineFixture.h"

#include <cstdio>
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/scene/SubtreeWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleSystem.h"

namespace enginetest {
namespace {

using ::testing::HasSubstr;

constexpr float kStep = 1.0F / 60.0F;

const char* kStage = R"(<AnimatorController>
  <Bool name="IsOpen"/>
  <Clip name="WalkOn" length="0.4">
    <Track property="position"><Key t="0" v="-300 0"/><Key t="0.3" v="10 0"/><Key t="0.4" v="0 0"/></Track>
    <Track path="Badge" property="active"><Key t="0" v="0"/><Key t="0.25" v="1"/></Track>
    <Track path="Badge" property="alpha"><Key t="0" v="0"/><Key t="0.4" v="1"/></Track>
    <Event t="0.2" method="Note" text="halfway"/>
  </Clip>
  <Clip name="Sway" length="0.5" loop="true">
    <Track property="rotation"><Key t="0" v="0"/><Key t="0.25" v="-15"/><Key t="0.5" v="0"/></Track>
  </Clip>
  <Layer name="Base" default="Off">
    <State name="Off"/>
    <State name="WalkOn" clip="WalkOn"/>
    <State name="On" clip="Sway"/>
    <Transition from="Off" to="WalkOn"><If bool="IsOpen"/></Transition>
    <Transition from="WalkOn" to="On" onEnd="true"/>
  </Layer>
</AnimatorController>)";

// Writes what happens to it, with the frame it happened in.
class Diary : public engine::ComponentOf<Diary> {
 public:
  static inline std::vector<std::string>* out = nullptr;
  void Note(const std::string& what) {
    if (out) out->push_back(what + " in frame " + std::to_string(Tree().Time().frameCount));
  }
  engine::Routine Every(float seconds, int times) {
    for (int i = 1; i <= times; ++i) {
      co_await engine::WaitSeconds{seconds};
      Note("tick " + std::to_string(i));
    }
  }
};

// Busy every frame: an Update of its own, whose effect counts the frames.
class FrameCounter : public engine::ComponentOf<FrameCounter> {
 public:
  int frames = 0;
  void Update() override { ++frames; }
};

// Every object's activity, placement and colours, every animator's state and
// clock, every particle count and the clock, in exact (hexadecimal) numbers.
std::string Snapshot(engine::SceneTree& tree) {
  std::string out;
  auto exact = [](double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a ", v);
    return std::string(buffer);
  };
  for (engine::SceneObject* root : tree.Roots())
    engine::WalkSubtree(*root, [&](engine::SceneObject& o) {
      const engine::RectTransform& r = o.Rect();
      out += o.Path() + (o.ActiveSelf() ? " on " : " off ") + exact(r.anchoredPosition.x) +
             exact(r.anchoredPosition.y) + exact(r.localScale.x) + exact(r.rotation);
      for (engine::Graphic* g : o.GetComponents<engine::Graphic>()) out += exact(g->color.a);
      if (auto* a = o.GetComponent<engine::Animator>()) out += a->CurrentStateName() + " " + exact(a->NormalizedTime());
      if (auto* p = o.GetComponent<engine::ParticleSystem>()) out += std::to_string(p->ParticleCount());
      if (auto* c = o.GetComponent<FrameCounter>()) out += std::to_string(c->frames);
      out += "\n";
    });
  const engine::GameTime& t = tree.Time();
  return out + exact(t.time) + exact(t.unscaledTime) + std::to_string(t.frameCount) + "\n";
}

struct SkipCase {
  const char* name;
  std::function<void(engine::SceneTree&)> setUp;
  int frames;
  bool someSkipped;
};

class IdleFrameTest : public EngineTest, public ::testing::WithParamInterface<SkipCase> {
 protected:
  IdleFrameTest() {
    registry.Register<Diary>("Diary").Method("Note", &Diary::Note);
    registry.Register<FrameCounter>("FrameCounter");
    Write("Animators/Stage.xml", kStage);
    Scenes({{"Stage", R"(<Scene>
      <Object name="Actor"><Image/><Animator controller="Animators/Stage"/><Diary/>
        <Object name="Badge" active="false"><Image/></Object>
      </Object>
      <Object name="Sparks" active="false"><ParticleSystem rate="30" lifetime="0.5"/></Object>
      <Object name="Clock"><Diary/></Object>
    </Scene>)"}});
  }

  struct Result {
    std::vector<std::string> diary;
    std::string snapshot;
    int skipped = 0;
  };
  // One run of the case in a tree of its own, every frame stepped or the idle ones skipped.
  Result Play(const SkipCase& c, bool skip) {
    Result result;
    Diary::out = &result.diary;
    engine::ResourceLoader resources(root_);
    engine::SceneTree tree({log, resources, registry, nullptr, nullptr});
    tree.LoadBuildList();
    tree.LoadSceneNow("Stage");
    tree.Frame(kStep);
    c.setUp(tree);
    for (int left = c.frames; left > 0;) {
      const int idle = skip ? tree.IdleFrames(kStep, left) : 0;
      tree.SkipIdleFrames(kStep, idle);
      result.skipped += idle;
      left -= idle;
      if (left > 0) {
        tree.Frame(kStep);
        --left;
      }
    }
    result.snapshot = Snapshot(tree);
    Diary::out = nullptr;
    return result;
  }
};

TEST_P(IdleFrameTest, SkippingEndsWhereSteppingEnds) {
  const SkipCase& c = GetParam();
  const Result stepped = Play(c, false);
  const Result skipped = Play(c, true);
  EXPECT_EQ(skipped.diary, stepped.diary);
  EXPECT_EQ(skipped.snapshot, stepped.snapshot);
  EXPECT_EQ(stepped.skipped, 0);
  if (c.someSkipped)
    EXPECT_GT(skipped.skipped, c.frames / 2);
  else
    EXPECT_EQ(skipped.skipped, 0);
  EXPECT_EQ(Errors(), "");
}

engine::Animator& ActorAnimator(engine::SceneTree& tree) { return *tree.Find("Actor")->GetComponent<engine::Animator>(); }
Diary& ClockDiary(engine::SceneTree& tree) { return *tree.Find("Clock")->GetComponent<Diary>(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleFrameTest,
    ::testing::Values(
        // An entrance with an event and a switch on the way, then a loop with neither.
        SkipCase{"walkOnThenSway", [](engine::SceneTree& t) { ActorAnimator(t).SetBool("IsOpen", true); }, 200, true},
        SkipCase{"routineAndDelayedCall",
                 [](engine::SceneTree& t) {
                   Diary& d = ClockDiary(t);
                   d.StartRoutine("ticks", d.Every(0.25F, 5));
                   d.CallAfter(1.1F, [&d] { d.Note("called"); });
                 },
                 120, true},
        SkipCase{"particlesReplayed", [](engine::SceneTree& t) { t.Find("Sparks")->SetActive(true); }, 90, true},
        SkipCase{"halfSpeed",
                 [](engine::SceneTree& t) {
                   t.SetTimeScale(0.5F);
                   ActorAnimator(t).SetBool("IsOpen", true);
                   ClockDiary(t).StartRoutine("ticks", ClockDiary(t).Every(0.3F, 3));
                 },
                 150, true},
        // Per-frame work the tree cannot replay: every frame runs.
        SkipCase{"anUpdateOfItsOwn",
                 [](engine::SceneTree& t) {
                   t.Find("Clock")->AddComponent<FrameCounter>();
                   ActorAnimator(t).SetBool("IsOpen", true);
                 },
                 60, false},
        SkipCase{"nextFrameWaits",
                 [](engine::SceneTree& t) {
                   Diary& d = ClockDiary(t);
                   d.StartRoutine("frames", [](Diary& self) -> engine::Routine {
                     for (;;) {
                       co_await engine::NextFrame{};
                       self.Note("frame");
                     }
                   }(d));
                 },
                 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace enginetest
