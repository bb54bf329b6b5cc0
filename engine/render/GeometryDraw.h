#pragma once

#include <vector>

#include "engine/render/RenderTarget.h"

namespace engine {

struct SceneTriangle;
class UiDrawList;

// Sends triangles to a target's SDL renderer, one geometry call per run of one texture.
void DrawSceneTriangles(RenderTarget::Impl& target, const std::vector<SceneTriangle>& triangles);
// Draws the UI's batches in order, each with its texture and clip rectangle.
void DrawUiList(RenderTarget::Impl& target, const UiDrawList& list);

}  // namespace engine
