#pragma once

namespace engine {

class TypeRegistry;

// The tween types content can name: Engine.Tween.TweenPlayer, its steps and their enumerations.
void RegisterTweenTypes(TypeRegistry& registry);

}  // namespace engine
