/*
 * Describes the render types to the type registry, giving each a name, a base where it has one,
 * and its named members. Properties go through a getter and mostly a setter, so a write runs the
 * type's own code, while fields are bound straight to the member. The names are plain strings, so
 * renaming a C++ member does not change them.
 */
#include "engine/render/RegisterRenderTypes.h"

#include "engine/camera/Camera.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSet.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
  // `pixelSize` is registered with a getter alone, unlike the other properties, which also pass a
  // setter.
  registry.Class<Sprite>("Engine.Sprite")
      .Base<DataAsset>()
      .Property("glyph", &Sprite::glyph, &Sprite::SetGlyph)
      .Property("font", &Sprite::font, &Sprite::SetFont)
      .Property("file", &Sprite::file, &Sprite::SetFile)
      .Property("color", &Sprite::color, &Sprite::SetColor)
      .Property("pivot", &Sprite::pivot, &Sprite::SetPivot)
      .Property("pixelSize", &Sprite::pixelSize);

  // The entry's members are bound directly, so no setter runs when one of them is written.
  registry.Struct<SpriteSetEntry>("Engine.SpriteSetEntry")
      .Field("name", &SpriteSetEntry::name)
      .Field("sprite", &SpriteSetEntry::sprite);

  // The entries are listed by hand: a value added to PrimitiveType needs a line here as well.
  registry.Enum<PrimitiveType>("Engine.PrimitiveType")
      .Entry("Box", PrimitiveType::Box)
      .Entry("Sphere", PrimitiveType::Sphere)
      .Entry("Cylinder", PrimitiveType::Cylinder)
      .Entry("Capsule", PrimitiveType::Capsule)
      .Entry("Plane", PrimitiveType::Plane);

  // The `mesh` property takes a value of the PrimitiveType enum registered just above.
  registry.Class<MeshRenderer>("Engine.MeshRenderer")
      .Base<Component>()
      .Property("mesh", &MeshRenderer::mesh, &MeshRenderer::SetMesh)
      .Property("color", &MeshRenderer::color, &MeshRenderer::SetColor);

  registry.Class<SpriteRenderer>("Engine.SpriteRenderer")
      .Base<Component>()
      .Property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite)
      .Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor)
      .Property("faceCamera", &SpriteRenderer::faceCamera, &SpriteRenderer::SetFaceCamera)
      .Property("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit, &SpriteRenderer::SetPixelsPerUnit);

  registry.Class<DirectionalLight>("Engine.DirectionalLight")
      .Base<Component>()
      .Property("color", &DirectionalLight::color, &DirectionalLight::SetColor)
      .Property("intensity", &DirectionalLight::intensity, &DirectionalLight::SetIntensity);

  registry.Class<Camera>("Engine.Camera")
      .Base<Component>()
      .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
      .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
      .Property("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
      .Property("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor);

  // Although this is a class, its list is bound as a field, with no getter and setter pair.
  registry.Class<SpriteSet>("Engine.SpriteSet")
      .Base<DataAsset>()
      .Field("sprites", &SpriteSet::sprites);
}

}  // namespace engine
