#include "engine/app/Modules.h"

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/net/WebService.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UISystem.h"

namespace eng {

void RegisterEngineTypes() {
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterUITypes();
  RegisterInputTypes();
  RegisterTweenTypes();
  RegisterAnimTypes();
  RegisterAudioTypes();
  // Bridges: the input and tween modules reach the renderer, widgets and colliders only here.
  ConnectInputToRender();
  ConnectInputToPhysics();
  ConnectTweensToRender();
}

void StartEngineServices(Engine& engine) {
  // Within one hook order services run in the order they start: the renderer before the
  // tweens (both 100), physics before the web (both -100). The UI draws on the renderer.
  StartInputServices(engine);
  engine.StartService<RenderSystem>();
  engine.StartService<UISystem>();
  engine.StartService<AudioSystem>();
  engine.StartService<PhysicsWorld>();
  engine.StartService<WebService>();
  engine.StartService<TweenService>();
}

Program EngineProgram() {
  Program p;
  p.registerTypes = RegisterEngineTypes;
  p.startServices = [](Engine& engine, const RunOptions&) { StartEngineServices(engine); };
  p.backend = MakePlatformBackend;
  return p;
}

}  // namespace eng
