/*
 * Registers the picture loaders and then calls StaticType() on each render component class, all
 * from the single function RegisterRenderTypes. The list is written out by hand, so a component
 * class added to this module is covered here only once it has its own line.
 */
#include "engine/render/RenderModule.h"

#include "engine/render/Camera.h"
#include "engine/render/DropletStream.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MetaballRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WaterParticle.h"
#include "engine/render/WorldLabel.h"

namespace eng {

void RegisterRenderTypes() {
  RegisterImageLoaders();
  RegisterSvgLoader();
  Camera::StaticType();
  DropletStream::StaticType();
  LineRenderer::StaticType();
  MeshFilter::StaticType();
  MeshRenderer::StaticType();
  MetaballRenderer::StaticType();
  ParticleSystem::StaticType();
  Renderer::StaticType();
  SpriteRenderer::StaticType();
  WaterParticle::StaticType();
  WorldLabel::StaticType();
}

}  // namespace eng
