// Lifecycle, lookups, activation, hierarchy and destruction on small scenes.

#include "EngineFixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

// Drives small scenes through the tree and compares the journal, to which the recorders add a line
// for a lifecycle or listener call, with the exact order expected. Calls made by opening a scene
// land in the same journal as later ones, so tests clear it before the step they want to observe.
// Changes to activity act at once, while destruction waits for the end of the frame. This first
// scene holds the three states that matter at load: an active object, an inactive child and an
// active object whose component is disabled.
const char* kTwoLevels = R"(<Scene>
  <Object name="A"><Recorder label="a"/>
    <Object name="B" active="false"><Recorder label="b"/></Object>
  </Object>
  <Object name="C"><Recorder label="c" enabled="false"/></Object>
</Scene>)";

TEST_F(EngineTest, LifecycleRunsInOrderAndSkipsWhatIsInactive) {
  Scenes({{"Main", kTwoLevels}});
  Open("Main");
  // Awake for active objects (also for a disabled component), OnEnable only when enabled.
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "c:Awake"));
  journal.clear();
  // Recorders leave updates out of the journal unless this is set, which keeps the later lists
  // down to the one-time calls.
  At("A").GetComponent<Recorder>()->noteUpdates = true;
  Frames(2);
  EXPECT_THAT(journal, ElementsAre("a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"));
  journal.clear();

  At("A").GetComponent<Recorder>()->noteUpdates = false;
  At("A/B").SetActive(true);
  Frames(1);
  // c was awake since loading, in spite of being disabled, so enabling it brings OnEnable and
  // Start but no second Awake. b, inactive at load, gets its Awake when it is activated.
  At("C").GetComponent<Recorder>()->SetEnabled(true);
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("b:Awake", "b:OnEnable", "b:Start", "c:OnEnable", "c:Start"));
  journal.clear();

  At("A").SetActive(false);
  // No frame has run since the call: deactivation tells the whole subtree at once, parent first. B
  // keeps its own active flag and is inactive merely through A.
  EXPECT_THAT(journal, ElementsAre("a:OnDisable", "b:OnDisable"));
  EXPECT_FALSE(At("A/B").ActiveInHierarchy());
  EXPECT_TRUE(At("A/B").ActiveSelf());
}

TEST_F(EngineTest, DestructionTakesEffectAtTheEndOfTheFrame) {
  Scenes({{"Main", kTwoLevels}});
  Open("Main");
  At("A/B").SetActive(true);
  journal.clear();

  // Destroys A from inside an update and then looks up A's child in the same call, which shows
  // whether the removal was put off.
  struct Killer : engine::ComponentOf<Killer> {
    bool seenAfterDestroy = false;
    void Update() override {
      engine::SceneObject* a = Tree().Find("A");
      // From the frame after the removal on, A is no longer found, and Destroy needs an object to
      // refer to.
      if (!a) return;
      Tree().Destroy(*a);
      seenAfterDestroy = Tree().Find("A/B") != nullptr;
    }
  };
  // The killer sits on C, outside the subtree it destroys, so the pointer can still be read after
  // the frame.
  auto* killer = At("C").AddComponent<Killer>();
  Frames(1);
  EXPECT_TRUE(killer->seenAfterDestroy);
  EXPECT_EQ(Tree().Find("A"), nullptr);
  EXPECT_EQ(Tree().Find("A/B"), nullptr);
  // Every component of the subtree was told, parents first; b never started updating calls after.
  EXPECT_THAT(journal, ElementsAre("a:Start", "b:Start", "a:OnDisable", "a:OnDestroy", "b:OnDisable", "b:OnDestroy"));
}

TEST_F(EngineTest, PathLookupFindsInactiveObjectsAndReportsMisses) {
  Scenes({{"Main", R"(<Scene>
    <Object name="Canvas">
      <Object name="Panel" active="false">
        <Object name="Talk"><Object name="Cover"/></Object>
        <Object name="Hidden" active="false"/>
      </Object>
      <Object name="Panel"><Object name="Second"/></Object>
    </Object>
  </Scene>)"}});
  Open("Main");
  EXPECT_EQ(At("Canvas/Panel/Hidden").Name(), "Hidden");
  EXPECT_FALSE(At("Canvas/Panel/Hidden").ActiveInHierarchy());
  // The first child of a name wins, even when a later sibling would match the rest.
  EXPECT_EQ(Tree().Find("Canvas/Panel/Second"), nullptr);
  // A path may start at any object's name when no root has it.
  EXPECT_EQ(At("Talk/Cover").Path(), "Canvas/Panel/Talk/Cover");
  // Relative paths start at the object itself, and ".." climbs to its parent, here from Talk to
  // Panel.
  EXPECT_EQ(At("Canvas/Panel/Talk").Find("../Hidden")->Name(), "Hidden");

  EXPECT_EQ(Tree().Find("Canvas/Nothing"), nullptr);
  // Find misses silently while Get logs its misses, so this count has to be taken before the first
  // Get.
  EXPECT_EQ(sink->Lines().size(), 1U);  // only "loaded"
  EXPECT_EQ(Tree().Get("Canvas/Nothing"), nullptr);
  EXPECT_TRUE(sink->Contains("object not found: \"Canvas/Nothing\""));
  EXPECT_EQ(At("Canvas").Get("Panel/Nope"), nullptr);
  EXPECT_TRUE(sink->Contains("object not found: \"Panel/Nope\" (relative to \"Canvas\")"));
}

TEST_F(EngineTest, SiblingOrderAndReparenting) {
  Scenes({{"Main", R"(<Scene>
    <Object name="Row"><Object name="A"/><Object name="B"/><Object name="C"/></Object>
    <Object name="Other"><Rect pos="100 50" size="200 200"/></Object>
  </Scene>)"}});
  Open("Main");
  // The row starts as A B C; moving C to the front gives C A B, and moving A to the end gives C B
  // A.
  At("Row/C").SetAsFirstSibling();
  At("Row/A").SetAsLastSibling();
  std::vector<std::string> names;
  for (auto* child : At("Row").Children()) names.push_back(child->Name());
  EXPECT_THAT(names, ElementsAre("C", "B", "A"));

  engine::SceneObject& b = At("Row/B");
  const engine::Vec2 before = b.WorldCenter();
  // With true the world position is kept, so the local placement must be recalculated for Other,
  // which is offset by 100 50.
  b.SetParent(&At("Other"), true);
  EXPECT_EQ(b.Path(), "Other/B");
  EXPECT_NEAR(b.WorldCenter().x, before.x, 1e-3);
  EXPECT_NEAR(b.WorldCenter().y, before.y, 1e-3);
  b.SetParent(&At("Row"), false);  // local placement kept: it moves with its new parent
  // A reparented object goes to the end: Row holds C and A by now, so B gets index 2.
  EXPECT_EQ(b.SiblingIndex(), 2);

  // Row/A lies below Row, and accepting this would cut both off from the roots in a ring. The
  // refusal leaves Row a root as it was.
  At("Row").SetParent(&At("Row/A"));  // a cycle is refused
  EXPECT_EQ(At("Row").Parent(), nullptr);
  EXPECT_TRUE(sink->Contains("cannot make \"Row\" a child of its own descendant"));
}

TEST_F(EngineTest, InstantiateCopiesTheSubtreeAndMovesInnerReferences) {
  Scenes({{"Main", R"(<Scene>
    <Object name="Row">
      <Object name="Template" active="false" tag="Item">
        <Recorder label="t"/>
        <Button><OnClick target="./Label" method="Hit"/></Button>
        <Object name="Label"><Recorder label="label"/></Object>
      </Object>
    </Object>
  </Scene>)"}});
  Open("Main");
  journal.clear();
  // The copy takes over the template's inactive state, so nothing wakes until SetActive below;
  // this leaves room to set a copy up first.
  engine::SceneObject& copy = Tree().Instantiate(At("Row/Template"), &At("Row"));
  EXPECT_EQ(copy.Name(), "Template(Clone)");
  EXPECT_EQ(copy.Tag(), "Item");
  EXPECT_FALSE(copy.ActiveSelf());
  copy.SetActive(true);
  copy.GetComponent<engine::Button>()->Press();
  // The copy's listener calls the copy's label, not the template's.
  EXPECT_THAT(journal, ElementsAre("t:Awake", "t:OnEnable", "label:Awake", "label:OnEnable", "label:Hit"));
  // The template and its copy.
  EXPECT_EQ(At("Row").ChildCount(), 2U);
}

TEST_F(EngineTest, RegistryCallsByNameWithCheckedArguments) {
  Scenes({{"Main", R"(<Scene><Object name="X"><Recorder label="x"/></Object></Scene>)"}});
  Open("Main");
  engine::SceneObject& x = At("X");
  journal.clear();
  // The result tells whether the call was taken: 1 when a method ran, 0 for an unknown name or an
  // argument of the wrong type.
  EXPECT_EQ(Tree().SendMessage(x, "HitInt", 3), 1);
  EXPECT_EQ(Tree().SendMessage(x, "HitFloat", 2), 1);  // an int serves where a float is wanted
  EXPECT_EQ(Tree().SendMessage(x, "HitText", std::string("hello")), 1);
  EXPECT_EQ(Tree().SendMessage(x, "HitObject", engine::ObjectArgument{x.Id()}), 1);
  EXPECT_EQ(Tree().SendMessage(x, "Nothing"), 0);
  // The name exists but the text does not fit its int, so the method is not run, as the journal's
  // four entries confirm.
  EXPECT_EQ(Tree().SendMessage(x, "HitInt", std::string("three")), 0);
  EXPECT_THAT(journal, ElementsAre("x:HitInt 3", "x:HitFloat 200", "x:HitText hello", "x:HitObject X"));
  EXPECT_TRUE(sink->Contains("method \"HitInt\" of Recorder takes an int, given a text"));

  // Adding by type name works although X already has a Recorder; a second one is created beside
  // it.
  auto* added = x.AddComponent("Recorder");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(x.GetComponents<Recorder>().size(), 2U);
  EXPECT_EQ(x.AddComponent("NoSuchType"), nullptr);
  EXPECT_TRUE(sink->Contains("unknown component type \"NoSuchType\" for \"X\""));
}

}  // namespace
}  // namespace enginetest
