/*
 * Resolves names held as text: a type name to a component on an object, and a serialised member
 * name to its accessor name. GetComponent resolves the type through the global registry, then
 * scans the target's components; ParsePlatformProperty works on the text alone.
 */
#include "viewsystem/ComponentLookup.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Errors.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "utility/Utility.h"

namespace vs::ViewSystemUtilitys {

engine::Component* GetComponent(const engine::Transform& target, std::string_view type) {
  // A substring test, so the name is also refused when a module name follows it.
  if (type.find(SceneObjectTypeName) != std::string_view::npos) {
    throw engine::ArgumentError(
        "ViewSystemUtility.GetComponent doesn't support GameObject due to GameObject is not a "
        "Component");
  }
  const engine::TypeInfo* wanted = util::Utility::GetType(type);
  if (wanted == nullptr || !wanted->isComponent()) return nullptr;
  const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  for (engine::Component* component : target.sceneObject().GetComponents<engine::Component>()) {
    const engine::TypeInfo* actual = registry.TypeOf(*component);
    // Tested with IsA rather than for identity, and the first match in the object's component
    // order wins. A component whose type the registry does not know is skipped.
    if (actual != nullptr && actual->IsA(wanted)) return component;
  }
  return nullptr;
}

std::string ParsePlatformProperty(std::string_view ori) {
  std::string lower(ori);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The order decides when several words occur: "m_SpriteMaterial" gives "material".
  for (const char* known : {"material", "sprite", "active"}) {
    if (lower.find(known) != std::string::npos) return known;
  }
  std::string name;
  name.reserve(ori.size());
  for (std::size_t i = 0; i < ori.size(); ++i) {
    if (ori.compare(i, 2, "m_") == 0) {
      // Together with the loop's own step this skips both characters, wherever "m_" occurs in the
      // name.
      ++i;
      continue;
    }
    name += ori[i];
  }
  // A name of just "m_" ends up empty, so there may be no first letter to change.
  if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return name;
}

}  // namespace vs::ViewSystemUtilitys
