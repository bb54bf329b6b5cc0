#pragma once

namespace engine {

class TypeRegistry;

// Term tables, localised texts and their parameter holder, under "Engine.Localization.".
void RegisterLocalizationTypes(TypeRegistry& registry);

}  // namespace engine
