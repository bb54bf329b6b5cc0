/*
 * Decides which documents of one load can be used, and in what order. Link checks names first,
 * which fills the lookup tables for templates and assets, then looks for template cycles, then
 * repeats the dependency checks because one failure can cause others, and last lists the documents
 * that did not fail. The steps share failed_: Problem puts a document there, and the dependency
 * checks and the final ordering leave it out. Plans are tracked and returned by address, so the
 * vector given to Link must outlive the result and must not be resized meanwhile.
 */
#include "engine/content/ContentLinker.h"

#include "engine/content/ContentPath.h"
#include "engine/core/World.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::content {
namespace {

// Templates nested inside nested templates are followed this far when looking for a component.
constexpr int kMaxNesting = 64;

bool Loaded(World& world, DocumentKind kind, const std::string& name) {
  switch (kind) {
    case DocumentKind::Scene:
      return world.scenes().HasSource(name);
    case DocumentKind::Template:
      return world.assets().FindTemplate(name) != nullptr;
    case DocumentKind::Asset:
      return world.assets().Find(name) != nullptr;
  }
  return false;
}

}  // namespace

ContentLinker::ContentLinker(const TypeRegistry& registry, World& world,
                             const ContentCatalog& catalog, std::vector<ContentProblem>& problems)
    : registry_(registry), world_(world), catalog_(catalog), problems_(problems) {}

void ContentLinker::Problem(const DocumentPlan& document, const std::string& path,
                            std::string reason) {
  problems_.push_back({document.file, path, std::move(reason)});
  failed_.insert(&document);
}

std::vector<const DocumentPlan*> ContentLinker::Link(const std::vector<DocumentPlan>& documents) {
  CheckNames(documents);
  CheckCycles();
  // Failure spreads from a document to those that name it, in whatever order they come. If a scene
  // is checked before a template it names and that template then fails, only the next pass catches
  // the scene. Documents already in failed_ are skipped, so their problems are not reported again.
  for (bool changed = true; changed;) {
    changed = false;
    for (const DocumentPlan& document : documents) {
      if (failed_.count(&document) == 0 && !CheckDependencies(document)) changed = true;
    }
  }
  std::vector<const DocumentPlan*> ordered;
  std::set<const DocumentPlan*> placed;
  for (const auto& [name, document] : templates_) Order(document, placed, ordered);
  // Assets and then scenes follow the templates, each group in input order. Input of scene S,
  // asset A and template T gives T, A, S.
  for (DocumentKind kind : {DocumentKind::Asset, DocumentKind::Scene}) {
    for (const DocumentPlan& document : documents) {
      if (document.kind == kind && failed_.count(&document) == 0) ordered.push_back(&document);
    }
  }
  return ordered;
}

void ContentLinker::CheckNames(const std::vector<DocumentPlan>& documents) {
  std::map<std::pair<DocumentKind, std::string>, const DocumentPlan*> seen;
  for (const DocumentPlan& document : documents) {
    const std::string path = ChildPath("$", KindName(document.kind));
    const std::string what =
        std::string(KindName(document.kind)) + " named \"" + document.name + "\"";
    // The key holds the kind too, so a scene and a template may share a name. The first document
    // with a name keeps the slot, and a later one fails even if the first failed as loaded
    // already.
    const auto [slot, added] = seen.emplace(std::pair{document.kind, document.name}, &document);
    if (!added) {
      Problem(document, path, slot->second->file + " has a " + what + " already");
    } else if (Loaded(world_, document.kind, document.name)) {
      Problem(document, path, "a " + what + " is loaded already");
    } else if (document.kind == DocumentKind::Template) {
      // Only a document that passed both name checks is entered, so a later lookup finds the first
      // of two duplicates. Scenes need no table, as nothing here looks one up by name.
      templates_[document.name] = &document;
    } else if (document.kind == DocumentKind::Asset) {
      assets_[document.name] = &document;
    }
  }
}

void ContentLinker::CheckCycles() {
  // Shared by all starting points, so a template reached from several others is walked only once.
  std::set<const DocumentPlan*> done;
  for (const auto& [name, document] : templates_) {
    std::vector<const DocumentPlan*> stack;
    Visit(document, stack, done);
  }
}

// Depth-first over the templates of this load; a template met again on the stack closes a cycle.
bool ContentLinker::Visit(const DocumentPlan* document, std::vector<const DocumentPlan*>& stack,
                          std::set<const DocumentPlan*>& done) {
  // This test must come before the one on done: a template on the stack is in done as well, so
  // with the two swapped a cycle would pass unnoticed.
  const auto onStack = std::find(stack.begin(), stack.end(), document);
  if (onStack != stack.end()) {
    std::string cycle;
    // With X, A, B on the stack and A met again, the text is "A -> B -> A". X is not part of the
    // cycle and gets no problem here, but fails later because it names A.
    for (auto it = onStack; it != stack.end(); ++it) cycle += (*it)->name + " -> ";
    cycle += document->name;
    for (auto it = onStack; it != stack.end(); ++it) {
      // Each member is reported at the place where it names the next one, and the last wraps round
      // to the first. The lookup by name succeeds because the walk followed that same entry.
      const DocumentPlan* next = it + 1 != stack.end() ? *(it + 1) : document;
      Problem(**it, (*it)->templates.at(next->name), "reference cycle: " + cycle);
    }
    return false;
  }
  if (!done.insert(document).second) return true;
  stack.push_back(document);
  for (const auto& [name, path] : document->templates) {
    const auto found = templates_.find(name);
    if (found != templates_.end()) Visit(found->second, stack, done);
  }
  stack.pop_back();
  return true;
}

// Makes CheckNamed report this name as "did not load" when no document of the load holds it, even
// if the world has one by that name. It has to be called before Link to have an effect.
void ContentLinker::Failed(DocumentKind kind, const std::string& name) {
  failedNames_.emplace(kind, name);
}

bool ContentLinker::CheckDependencies(const DocumentPlan& document) {
  std::set<std::string> missing;
  bool ok = CheckNamed(document, DocumentKind::Template, missing);
  // The call stands left of "&& ok" so that it runs even after a failure, and one pass reports the
  // problems of both kinds. The reference loop below does the same.
  ok = CheckNamed(document, DocumentKind::Asset, missing) && ok;
  for (const RefPlan* ref : document.refs) {
    // A reference to a template or asset reported missing would only say it again.
    if (ref->source != RefPlan::Source::Local && missing.count(ref->name) != 0) continue;
    ok = CheckReference(document, *ref) && ok;
  }
  return ok;
}

// The templates or assets the document names: each must come from a file of this load that
// did not fail, or be loaded already. Those that do not are added to `missing`.
bool ContentLinker::CheckNamed(const DocumentPlan& document, DocumentKind kind,
                               std::set<std::string>& missing) {
  const bool isTemplate = kind == DocumentKind::Template;
  const auto& named = isTemplate ? document.templates : document.assets;
  const auto& inLoad = isTemplate ? templates_ : assets_;
  const std::string what = isTemplate ? "template" : "asset";
  bool ok = true;
  for (const auto& [name, path] : named) {
    const auto found = inLoad.find(name);
    // A document of this load decides for its name, and failedNames_ is asked only when there is
    // none. The world is consulted last, so a failed file is not quietly replaced by something
    // loaded earlier.
    const bool failed = found != inLoad.end() ? failed_.count(found->second) != 0
                                              : failedNames_.count({kind, name}) != 0;
    if (failed) {
      Problem(document, path, what + " \"" + name + "\" did not load");
    } else if (found == inLoad.end() && !LoadedBefore(kind, name)) {
      Problem(document, path, "no " + what + " named \"" + name + "\" is loaded");
    } else {
      continue;
    }
    missing.insert(name);
    ok = false;
  }
  return ok;
}

bool ContentLinker::LoadedBefore(DocumentKind kind, const std::string& name) const {
  return kind == DocumentKind::Template ? world_.assets().FindTemplate(name) != nullptr
                                        : world_.assets().Find(name) != nullptr;
}

bool ContentLinker::CheckReference(const DocumentPlan& document, const RefPlan& ref) {
  Target target;
  if (!Resolve(document, ref, target)) return false;
  if (ref.component != nullptr) {
    // An object comes with a plan or a loaded pointer. A target with neither, such as an asset or
    // a component, has no components to search.
    if (target.plan == nullptr && target.loaded == nullptr) {
      Problem(document, ref.path,
              "\"component\" needs an object to look on, not a " + target.type->fullName());
      return false;
    }
    if (!HasComponent(target, ref.component, 0)) {
      Problem(document, ref.path, "the object has no " + ref.component->fullName() + " component");
      return false;
    }
    // From here the type asked for counts, not that of the component found. If a derived component
    // matched, the reference is still checked as the base type it named.
    target.type = ref.component;
  }
  if (!target.type->IsA(ref.expected)) {
    Problem(document, ref.path,
            "the reference points at a " + target.type->fullName() + ", not a " +
                ref.expected->fullName());
    return false;
  }
  return true;
}

// Fills target with the type the reference points at and, for an object, with where its components
// can be read: plan for a document of this load, loaded for something already in the world.
// Documents of this load are tried first.
bool ContentLinker::Resolve(const DocumentPlan& document, const RefPlan& ref, Target& target) {
  const TypeInfo* sceneObject = registry_.Find<SceneObject>();
  auto fromLocal = [&](const DocumentPlan& owner, const std::string& id) {
    const auto found = owner.ids.find(id);
    if (found == owner.ids.end()) return false;
    if (found->second.component != nullptr) {
      target.type = found->second.component->type;
    } else {
      target.type = sceneObject;
      target.plan = found->second.object;
    }
    return true;
  };
  switch (ref.source) {
    case RefPlan::Source::Local:
      if (document.kind == DocumentKind::Asset) {
        Problem(document, ref.path, "an asset has no objects to refer to by \"ref\"");
        return false;
      }
      if (!fromLocal(document, ref.name)) {
        Problem(document, ref.path,
                "no object or component in this file has the id \"" + ref.name + "\"");
        return false;
      }
      return true;
    case RefPlan::Source::Template: {
      const auto found = templates_.find(ref.name);
      if (found != templates_.end()) {
        if (ref.inner.empty()) {
          // Without an inner id the reference means the template's root, the first object of its
          // plan, so a template plan must hold at least one object.
          target = {sceneObject, &found->second->objects.front(), nullptr};
          return true;
        }
        // An id that is not found falls through to the problem below, which serves both branches.
        if (fromLocal(*found->second, ref.inner)) return true;
      } else {
        const SceneObject* root = world_.assets().FindTemplate(ref.name);
        if (ref.inner.empty()) {
          target = {sceneObject, nullptr, root};
          return true;
        }
        // A loaded template has no plan here, so its ids come from the catalog.
        const auto ids = catalog_.templateIds.find(ref.name);
        const Object* inner = nullptr;
        if (ids != catalog_.templateIds.end() && ids->second.count(ref.inner) != 0) {
          inner = ids->second.at(ref.inner).get();
        }
        if (inner != nullptr) {
          target.type = registry_.TypeOf(*inner);
          // Gives null when the id belongs to a component, so CheckReference then refuses a
          // "component" on it.
          target.loaded = dynamic_cast<const SceneObject*>(inner);
          return target.type != nullptr;
        }
      }
      Problem(document, ref.path,
              "template \"" + ref.name + "\" has no object or component with the id \"" +
                  ref.inner + "\"");
      return false;
    }
    case RefPlan::Source::Asset: {
      const auto found = assets_.find(ref.name);
      const Object* loaded = found == assets_.end() ? world_.assets().Find(ref.name) : nullptr;
      if (found == assets_.end() && loaded == nullptr) {
        Problem(document, ref.path, "no asset named \"" + ref.name + "\" is loaded");
        return false;
      }
      target.type = loaded != nullptr ? registry_.TypeOf(*loaded) : found->second->assetType;
      if (target.type == nullptr) {
        Problem(document, ref.path, "asset \"" + ref.name + "\" is of an unregistered type");
        return false;
      }
      return true;
    }
  }
  return false;
}

bool ContentLinker::HasComponent(const Target& target, const TypeInfo* component, int depth) const {
  // Templates in a cycle stay in templates_ after they fail, so an object that uses one could
  // otherwise be followed without end.
  if (depth > kMaxNesting) return false;
  // Transform counts as present on any object, so asking for it or one of its base types succeeds
  // without a search.
  if (registry_.Find<Transform>() != nullptr && registry_.Find<Transform>()->IsA(component)) {
    return true;
  }
  if (target.loaded != nullptr) {
    for (const auto& part : target.loaded->components()) {
      const TypeInfo* type = registry_.TypeOf(*part);
      if (type != nullptr && type->IsA(component)) return true;
    }
    return false;
  }
  for (const ComponentPlan& part : target.plan->components) {
    if (part.type->IsA(component)) return true;
  }
  if (target.plan->templateName.empty()) return false;
  // The object's own components come first, then those of the root of the template it is made
  // from, so a component inherited through several templates is found too.
  const auto nested = templates_.find(target.plan->templateName);
  if (nested != templates_.end()) {
    return HasComponent({nullptr, &nested->second->objects.front(), nullptr}, component, depth + 1);
  }
  const SceneObject* loaded = world_.assets().FindTemplate(target.plan->templateName);
  return loaded != nullptr && HasComponent({nullptr, nullptr, loaded}, component, depth + 1);
}

void ContentLinker::Order(const DocumentPlan* document, std::set<const DocumentPlan*>& placed,
                          std::vector<const DocumentPlan*>& ordered) const {
  // Marking before the descent places a template once however many others name it. It is appended
  // after those it names: if A names B and B names C, the order is C, B, A.
  if (failed_.count(document) != 0 || !placed.insert(document).second) return;
  for (const auto& [name, path] : document->templates) {
    const auto found = templates_.find(name);
    if (found != templates_.end()) Order(found->second, placed, ordered);
  }
  ordered.push_back(document);
}

}  // namespace engine::content
