#pragma once

#include <functional>

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace bench {

// A root drawing layer holding `count` elements in rows of ten, laid out by layout groups.
// `fill` gives element `index` its graphic.
engine::RectTransform& BuildUiPage(int count,
                                   const std::function<void(engine::SceneObject&, int)>& fill);

}  // namespace bench
