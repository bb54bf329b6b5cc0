#pragma once

#include <string>
#include <string_view>

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace vs {

// Full names of the engine's own types begin with this.
inline constexpr std::string_view PlatformNamespacePrefix = "Engine.";
// The full name of the engine's scene object type.
inline constexpr std::string_view SceneObjectTypeName = "Engine.SceneObject";

namespace ViewSystemUtilitys {

// The component of the registered type named `type` on `target`, or nullptr (also for a type
// that is not registered). ArgumentError for the scene object's type, which is no component.
engine::Component* GetComponent(const engine::Transform& target, std::string_view type);

// The accessor name of an engine component's serialised member name: "material", "sprite" or
// "active" when the name mentions them, else the name without "m_" and with a lower-case first
// letter (m_Color gives color).
std::string ParsePlatformProperty(std::string_view ori);

}  // namespace ViewSystemUtilitys

}  // namespace vs
