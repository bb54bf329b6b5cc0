#include "engine/render/RegisterRenderTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSet.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Class<Sprite>("Engine.Sprite")
      .Base<DataAsset>()
      .Property("glyph", &Sprite::glyph, &Sprite::SetGlyph)
      .Property("font", &Sprite::font, &Sprite::SetFont)
      .Property("file", &Sprite::file, &Sprite::SetFile)
      .Property("color", &Sprite::color, &Sprite::SetColor)
      .Property("pivot", &Sprite::pivot, &Sprite::SetPivot)
      .Property("pixelSize", &Sprite::pixelSize);

  registry.Struct<SpriteSetEntry>("Engine.SpriteSetEntry")
      .Field("name", &SpriteSetEntry::name)
      .Field("sprite", &SpriteSetEntry::sprite);

  registry.Class<SpriteSet>("Engine.SpriteSet")
      .Base<DataAsset>()
      .Field("sprites", &SpriteSet::sprites);
}

}  // namespace engine
