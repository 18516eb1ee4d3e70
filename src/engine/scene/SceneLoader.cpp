/*
 * Turns scene and layout XML into a tree of SceneObjects with configured components. Building
 * starts at one file and recurses: a base layout is built first, then the file's own elements are
 * applied in document order, and includes re-enter the loader with the enclosing object as parent.
 * One LoadContext carries the roots, the chain of open files, the reported problems and the steps
 * put off until the whole tree exists. Mistakes inside a file are reported and skipped, while a
 * top file that cannot be loaded fails the build.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/log/Log.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneTree.h"

namespace engine {

bool ParseVec2(std::string_view text, Vec2& out);

int SourceFile::LineOf(std::ptrdiff_t offset) const {
  if (offset < 0) return 0;
  const auto end = text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// Keeps the source text beside its parsed tree, because messages need the text to turn a node's
// offset into a line number.
struct SceneBuilder::Document {
  SourceFile file;
  pugi::xml_document xml;
};

SceneBuilder::SceneBuilder(SceneTree& tree) : tree_(tree) {}
// Defined here because destroying documents_ needs the complete Document type, which the header
// only declares.
SceneBuilder::~SceneBuilder() = default;

namespace {
pugi::xml_node Node(pugi::xml_node_struct* raw) { return pugi::xml_node(raw); }
}  // namespace

void LoadContext::Report(std::string line) {
  tree.GetLog().Error(line);
  problems.push_back(std::move(line));
}

// Works only while a build is under way, since Report goes through context_. The result looks like
// "SCENE: [Scenes/Main:12] message".
void SceneBuilder::Error(const SourceFile& file, pugi::xml_node_struct* node, const std::string& message) const {
  Report("SCENE: [" + file.resourcePath + ":" + std::to_string(file.LineOf(Node(node).offset_debug())) +
                       "] " + message);
}

std::optional<BuiltScene> SceneBuilder::Build(std::string_view sceneName) {
  return Build(sceneName, "Scenes/" + std::string(sceneName));
}

std::optional<BuiltScene> SceneBuilder::Build(std::string_view sceneName, const std::string& resourcePath) {
  BuiltScene built;
  built.name = std::string(sceneName);
  LoadContext context{tree_, &built.roots, {}, {}, {}};
  // The context is a local of this call, so context_ has to be reset on both ways out or it would
  // dangle.
  context_ = &context;
  if (!LoadFile(context, resourcePath, nullptr, false)) {
    context_ = nullptr;
    for (auto& root : built.roots) tree_.ForgetSubtree(*root);
    return std::nullopt;
  }
  // Steps may add steps (a listener resolving to a component that reads more); run them all.
  for (std::size_t i = 0; i < context.afterBuild.size(); ++i) {
    // The step is copied out before it runs: a step that appends to afterBuild may reallocate the
    // vector and would otherwise destroy the function being executed. The index loop picks up the
    // added steps for the same reason.
    auto step = context.afterBuild[i];
    step();
  }
  context_ = nullptr;
  built.problems = std::move(context.problems);
  return built;
}

bool SceneBuilder::LoadFile(LoadContext& context, const std::string& resourcePath, SceneObject* parent,
                            bool asBase) {
  // openFiles holds just the chain from the top file down to the current one, so a layout may be
  // included twice side by side but not inside itself. Base layouts count towards the depth as
  // well: with eight files open, a ninth is refused.
  if (std::find(context.openFiles.begin(), context.openFiles.end(), resourcePath) != context.openFiles.end() ||
      static_cast<int>(context.openFiles.size()) >= kMaxIncludeDepth) {
    Report("SCENE: [" + (context.openFiles.empty() ? resourcePath : context.openFiles.back()) +
                         "] layout \"" + resourcePath + "\" includes itself or nests too deep; skipped");
    return false;
  }
  auto text = tree_.Resources().LoadText(resourcePath);
  if (!text) {
    Report("SCENE: [" + resourcePath + "] cannot read: " + text.error());
    return false;
  }
  auto doc = std::make_unique<Document>();
  doc->file = {resourcePath, std::move(text.value())};
  // load_buffer parses its own copy, so the text stays unchanged and offsets can still be counted
  // in it.
  const auto parsed = doc->xml.load_buffer(doc->file.text.data(), doc->file.text.size());
  if (!parsed) {
    Report("SCENE: [" + resourcePath + ":" + std::to_string(doc->file.LineOf(parsed.offset)) +
                         "] broken XML: " + parsed.description());
    return false;
  }
  pugi::xml_node root = doc->xml.document_element();
  const std::string_view rootName = root.name();
  if (rootName != "Scene" && rootName != "Layout") {
    Report("SCENE: [" + resourcePath + "] root element must be <Scene> or <Layout>, not <" +
                         std::string(rootName) + ">");
    return false;
  }
  (void)asBase;
  Document& kept = *doc;
  // The document is kept in the builder before anything is built from it, as later steps may still
  // refer to its file and nodes. Nested loads can grow documents_ without disturbing the kept
  // reference, because the vector holds pointers.
  documents_.push_back(std::move(doc));
  context.openFiles.push_back(resourcePath);

  // The base is built before this file's children so that their Override and Remove elements find
  // its objects among the roots. If the base fails, the file is still built on its own.
  if (auto base = root.attribute("extends")) {
    if (parent) {
      Error(kept.file, root.internal_object(), "an included layout cannot extend another; \"extends\" ignored");
    } else if (!LoadFile(context, base.as_string(), nullptr, true)) {
      Error(kept.file, root.internal_object(),
            "base layout \"" + std::string(base.as_string()) + "\" could not be read; building the rest");
    }
  }
  BuildChildren(context, kept.file, root.internal_object(), parent);
  context.openFiles.pop_back();
  return true;
}

// Handles the elements directly under the document root. Override and Remove are accepted only
// when there is no parent object, because their paths start at a root; inside an included layout
// with a parent they are reported as unexpected. They see just what has been built so far, so
// their place in the file matters.
void SceneBuilder::BuildChildren(LoadContext& context, const SourceFile& file, pugi::xml_node_struct* raw,
                                 SceneObject* parent) {
  for (pugi::xml_node child : Node(raw).children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (name == "Object") {
      BuildObject(context, file, child.internal_object(), parent);
    } else if (name == "Include") {
      const std::string layout = child.attribute("layout").as_string();
      if (layout.empty())
        Error(file, child.internal_object(), "<Include> needs a layout");
      else if (!LoadFile(context, layout, parent, false))
        Error(file, child.internal_object(), "layout \"" + layout + "\" not included");
    } else if (name == "Override" && !parent) {
      ApplyOverride(context, file, child.internal_object());
    } else if (name == "Remove" && !parent) {
      ApplyRemove(context, file, child.internal_object());
    } else {
      Error(file, child.internal_object(), "unexpected <" + std::string(name) + "> here; skipped");
    }
  }
}

SceneObject& SceneBuilder::BuildObject(LoadContext& context, const SourceFile& file, pugi::xml_node_struct* raw,
                                       SceneObject* parent) {
  const pugi::xml_node node = Node(raw);
  std::string name = node.attribute("name").as_string();
  if (name.empty()) {
    Error(file, raw, "<Object> without a name; called \"Object\"");
    name = "Object";
  }
  std::unique_ptr<SceneObject> owned = tree_.NewObject(name);
  SceneObject& object = *owned;
  object.tag_ = node.attribute("tag").as_string();
  object.activeSelf_ = node.attribute("active").as_bool(true);
  // The object is linked in before its body is read, so Path() in error messages gives the full
  // path. Moving the unique_ptr leaves the object where it is, and the reference stays good.
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    context.roots->push_back(std::move(owned));
  }
  for (pugi::xml_attribute attr : node.attributes()) {
    const std::string_view a = attr.name();
    if (a != "name" && a != "tag" && a != "active")
      Error(file, raw, object.Path() + ": unknown object attribute \"" + std::string(a) + "\"");
  }
  ApplyBody(context, file, raw, object, false);
  return object;
}

// Shared by new objects and overrides. When overriding, a component element changes an existing
// component of that type, the last one if there are several, and creates one if none matches. A
// nested Object element adds a new child even then; changing an existing child takes an Override
// with its own path.
void SceneBuilder::ApplyBody(LoadContext& context, const SourceFile& file, pugi::xml_node_struct* raw,
                             SceneObject& object, bool overriding) {
  for (pugi::xml_node child : Node(raw).children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string type = child.name();
    if (type == "Object") {
      BuildObject(context, file, child.internal_object(), &object);
      continue;
    }
    if (type == "Rect") {
      ReadRect(file, child.internal_object(), object);
      continue;
    }
    if (type == "Include") {
      const std::string layout = child.attribute("layout").as_string();
      if (layout.empty())
        Error(file, child.internal_object(), "<Include> needs a layout");
      else if (!LoadFile(context, layout, &object, false))
        Error(file, child.internal_object(), object.Path() + ": layout \"" + layout + "\" not included");
      continue;
    }
    Component* component = nullptr;
    if (overriding) {
      for (const auto& existing : object.components_)
        if (existing->TypeName() == type) component = existing.get();
    }
    std::unique_ptr<Component> created;
    if (!component) {
      created = tree_.Registry().Create(type);
      if (!created) {
        Error(file, child.internal_object(), object.Path() + ": unknown component \"" + type + "\"");
        continue;
      }
      component = created.get();
    }
    Fields fields(context, file, child.internal_object(), object, type);
    // The current value serves as the default, so an override that does not mention "enabled"
    // leaves the flag as it was.
    bool enabled = component->Enabled();
    fields.Read("enabled", enabled);
    component->enabled_ = enabled;
    // Only a new component is registered and handed to the object; an overridden one already
    // belongs there. Both happen before Configure, and the raw pointer survives the move.
    if (created) {
      tree_.Register(*created, object);
      object.components_.push_back(std::move(created));
    }
    component->Configure(fields);
    // Has to follow Configure, since a field counts as unknown only once the component has had its
    // chance to read it.
    for (const std::string& unread : fields.Unread()) fields.Error("unknown field \"" + unread + "\"");
  }
}

void SceneBuilder::ReadRect(const SourceFile& file, pugi::xml_node_struct* raw, SceneObject& object) {
  RectTransform& rect = object.rect_;
  for (pugi::xml_attribute attr : Node(raw).attributes()) {
    const std::string_view name = attr.name();
    // Each value is parsed as a vector up front, and only "stretch" is exempt from having to be
    // one. Attributes apply in written order, so anchor="0.5 0.5" followed by anchorMin changes
    // just the minimum. A value that does not parse leaves the old one in place.
    Vec2 v;
    const bool isVec = ParseVec2(attr.value(), v);
    bool ok = isVec;
    if (name == "stretch") {
      ok = true;
      if (attr.as_bool()) rect.Stretch();
    } else if (name == "anchor") {
      if (isVec) rect.anchorMin = rect.anchorMax = v;
    } else if (name == "anchorMin") {
      if (isVec) rect.anchorMin = v;
    } else if (name == "anchorMax") {
      if (isVec) rect.anchorMax = v;
    } else if (name == "pivot") {
      if (isVec) rect.pivot = v;
    } else if (name == "pos") {
      if (isVec) rect.anchoredPosition = v;
    } else if (name == "size") {
      if (isVec) rect.sizeDelta = v;
    } else if (name == "scale") {
      if (isVec) rect.localScale = v;
    } else if (name == "rotation") {
      if (isVec) rect.rotation = v.x;
    } else {
      Error(file, raw, object.Path() + " <Rect>: unknown field \"" + std::string(name) + "\"");
      continue;
    }
    if (!ok)
      Error(file, raw, object.Path() + " <Rect>: field \"" + std::string(name) + "\": \"" + attr.value() +
                           "\" is not readable");
  }
}

// The first segment picks a root by name and the rest is searched below it: "Canvas/Menu/Title"
// takes the root "Canvas" and looks for "Menu/Title". The first root of that name decides the
// result, even if the rest is not found there.
SceneObject* SceneBuilder::FindInRoots(LoadContext& context, std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : *context.roots)
    if (root->Name() == first) return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
  return nullptr;
}

void SceneBuilder::ApplyOverride(LoadContext& context, const SourceFile& file, pugi::xml_node_struct* raw) {
  const pugi::xml_node node = Node(raw);
  const std::string path = node.attribute("path").as_string();
  SceneObject* object = FindInRoots(context, path);
  if (!object) {
    Error(file, raw, "<Override>: unknown path \"" + path + "\"");
    return;
  }
  // Fields are written directly, without SetActive, so no activation runs while the scene is being
  // built. Attributes left out keep the values from the base.
  for (pugi::xml_attribute attr : node.attributes()) {
    const std::string_view a = attr.name();
    if (a == "path") continue;
    if (a == "name") object->name_ = attr.as_string();
    else if (a == "tag") object->tag_ = attr.as_string();
    else if (a == "active") object->activeSelf_ = attr.as_bool(true);
    else Error(file, raw, "<Override " + path + ">: unknown attribute \"" + std::string(a) + "\"");
  }
  ApplyBody(context, file, raw, *object, true);
}

void SceneBuilder::ApplyRemove(LoadContext& context, const SourceFile& file, pugi::xml_node_struct* raw) {
  const std::string path = Node(raw).attribute("path").as_string();
  SceneObject* object = FindInRoots(context, path);
  if (!object) {
    Error(file, raw, "<Remove>: unknown path \"" + path + "\"");
    return;
  }
  // The tree has to forget the subtree while it still exists; erasing the owning pointer below
  // destroys the object and its children.
  tree_.ForgetSubtree(*object);
  auto& siblings = object->parent_ ? object->parent_->children_ : *context.roots;
  std::erase_if(siblings, [&](const auto& p) { return p.get() == object; });
}

}  // namespace engine
