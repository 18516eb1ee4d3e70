// Sections: registration · the panel · reading the resource · outside addresses.

#include "shell/PrivacyPolicyLoader.h"

#include <iterator>

#include "engine/log/Log.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Text.h"
#include "engine/ui/VisibilityGroup.h"
#include "shell/PrivacyPolicyResource.h"

namespace game {

namespace {

// The one registered loader for the whole process. The tree and id serve lookups, which give null
// once the component is no longer in its tree; the address is only compared, so a loader can
// recognise its own entry even while it is being destroyed.
struct Registration {
  engine::SceneTree* tree = nullptr;
  engine::ComponentId id = 0;
  const PrivacyPolicyLoader* object = nullptr;
};
Registration registration;

}  // namespace

// ---------------------------------------------------------------- registration

PrivacyPolicyLoader* PrivacyPolicyLoader::Instance() {
  if (!registration.tree) return nullptr;
  return registration.tree->FindComponent<PrivacyPolicyLoader>(registration.id);
}

void PrivacyPolicyLoader::Describe(engine::FieldVisitor& f) {
  f.Object("privacyPanel", privacyPanel);
  f.Object("privacyPolicyTitleText", privacyPolicyTitleText);
  f.Object("privacyPolicyText", privacyPolicyText);
  f.Object("privacyPolicyLink", privacyPolicyLink);
  f.Object("privacyPolicyEmail", privacyPolicyEmail);
  f.Object("contentHolder", contentHolder);
}

void PrivacyPolicyLoader::Awake() {
  // A loader that finds itself registered carries on and registers again; just a different, still
  // living one makes it step back. If the earlier loader is gone, Instance gives null and this one
  // takes its place.
  if (PrivacyPolicyLoader* registered = Instance(); registered && registered != this) {
    // Only this component goes: the object it sits on may carry more than the panel.
    Tree().GetLog().Warning("PRIVACY: a second privacy-policy loader on \"" + Object().Path() + "\" removes itself");
    Tree().Destroy(*this);
    return;
  }
  registration = {&Tree(), Id(), this};
}

void PrivacyPolicyLoader::Unregister() {
  // Runs from both OnDestroy and the destructor, so the tree pointer does not outlive the loader
  // whichever way it goes. The second run finds the entry empty and does nothing. A rejected
  // duplicate fails the comparison too, so its removal leaves the first loader registered.
  if (registration.object == this) registration = {};
}

void PrivacyPolicyLoader::OnDestroy() { Unregister(); }

PrivacyPolicyLoader::~PrivacyPolicyLoader() { Unregister(); }

// ---------------------------------------------------------------- the panel

void PrivacyPolicyLoader::Start() {
  DisablePanel();
  SetText(privacyPolicyTitleText, kTitle);
  StartRoutine("Load", Load());
}

void PrivacyPolicyLoader::ShowPanel(bool shown) {
  engine::SceneObject* panel = Tree().FindById(privacyPanel);
  auto* group = panel ? panel->GetComponent<engine::VisibilityGroup>() : nullptr;
  if (!group) {
    Tree().GetLog().Error("PRIVACY: the privacy panel has no VisibilityGroup to show or hide it with");
    return;
  }
  // The three values change together: with opacity alone at 0, the unseen panel would still catch
  // the taps meant for what lies behind it.
  group->alpha = shown ? 1.0F : 0.0F;
  group->blocksRaycasts = shown;
  group->interactable = shown;
}

void PrivacyPolicyLoader::EnablePanel() { ShowPanel(true); }

void PrivacyPolicyLoader::DisablePanel() { ShowPanel(false); }

void PrivacyPolicyLoader::SetText(engine::ObjectId id, const std::string& text, bool rich) {
  engine::SceneObject* object = Tree().FindById(id);
  auto* component = object ? object->GetComponent<engine::Text>() : nullptr;
  if (!component) return;
  // Rich text is only ever switched on here; a call without it leaves the label's own setting
  // alone.
  if (rich) component->richText = true;
  component->text = text;
}

// ---------------------------------------------------------------- reading the resource

engine::Routine PrivacyPolicyLoader::Load() {
  // The read waits for the frame after the panel's start, as a background
  // load would: the scene shows before the text is read.
  co_await engine::NextFrame{};
  engine::Log& log = Tree().GetLog();
  const auto resource = Tree().Resources().LoadText(kResource);
  if (!resource) {
    log.Error(std::string("PRIVACY: [") + kResource + "] cannot be read: " + resource.error() +
              "; the panel shows no policy");
  } else {
    PrivacyPolicyRead read = ReadPrivacyPolicy(resource.value());
    if (read.problem)
      log.Error(std::string("PRIVACY: [") + kResource + "] " + *read.problem + "; the panel shows no policy");
    // Body and address are appended to what the fields already hold, while the link is replaced,
    // and only by a link that was found. After a problem all three texts read are empty, so the
    // fields keep their values.
    textPrivacyPolicy += read.texts.text;
    emailPrivacyPolicy += read.texts.email;
    if (!read.texts.link.empty()) linkPrivacyPolicy = read.texts.link;
  }
  // Set after a failed read as well, so code waiting for Loaded does not wait forever. The labels
  // are then filled from whatever the fields hold.
  loaded_ = true;
  SetText(privacyPolicyLink, linkPrivacyPolicy);
  SetText(privacyPolicyText, textPrivacyPolicy, true);
  SetText(privacyPolicyEmail, emailPrivacyPolicy);

  // The panel's layout follows the new texts: the content off, on, off and
  // on again, a frame apart.
  const bool steps[] = {false, true, false, true};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    // The first step runs in the same frame as the new texts, the others one, two and three frames
    // later, and the content ends switched on. It is looked up again at each step because it may
    // be destroyed during a wait.
    if (i > 0) co_await engine::NextFrame{};
    engine::SceneObject* content = Tree().FindById(contentHolder);
    if (!content) co_return;
    content->SetActive(steps[i]);
  }
}

// ---------------------------------------------------------------- outside addresses

void PrivacyPolicyLoader::GoToSitePrivacyPolicy() {
  if (linkPrivacyPolicy.empty()) {
    Tree().GetLog().Warning("PRIVACY: no policy page was read; nothing is opened");
    return;
  }
  Tree().App().OpenURL(linkPrivacyPolicy);
}

void PrivacyPolicyLoader::GoToEmail() {
  if (emailPrivacyPolicy.empty()) {
    Tree().GetLog().Warning("PRIVACY: no mail address was read; nothing is opened");
    return;
  }
  Tree().App().OpenURL("mailto:" + emailPrivacyPolicy);
}

}  // namespace game
