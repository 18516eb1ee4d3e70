/*
 * Binds a text name to each engine component type listed here, and for some types also names
 * methods that can be called through that name. Clip events depend on this: the animator passes an
 * event's method name to SendMessage and logs an error when nothing on the object takes it. The
 * strings are separate from the C++ names, so renaming a class or method leaves them, and the data
 * that uses them, as they were.
 */
#include "engine/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/SceneSwitcher.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventDispatcher.h"
#include "engine/ui/VisibilityGroup.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button").Method("Press", &Button::Press);
  registry.Register<Toggle>("Toggle");
  registry.Register<Slider>("Slider");
  registry.Register<InputField>("InputField").Method("Focus", &InputField::Focus).Method("EndEdit", &InputField::EndEdit);
  registry.Register<Scrollbar>("Scrollbar");
  registry.Register<ScrollView>("ScrollView");
  registry.Register<VisibilityGroup>("VisibilityGroup");
  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registry.Register<UiEventDispatcher>("UiEventDispatcher");
  registry.Register<ParticleSystem>("ParticleSystem")
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop);
  registry.Register<AudioSource>("AudioSource").Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
  registry.Register<SceneSwitcher>("SceneSwitcher")
      .Method("LoadScene", &SceneSwitcher::LoadScene)
      .Method("Quit", &SceneSwitcher::Quit);
  // The public names stand for the ByName variants, which take the single text an event carries: a
  // clip event with method "SetTrigger" and text "open" sets the trigger "open".
  registry.Register<Animator>("Animator")
      .Method("SetTrigger", &Animator::SetTriggerByName)
      .Method("ResetTrigger", &Animator::ResetTriggerByName);
}

}  // namespace engine
