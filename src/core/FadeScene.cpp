/*
 * Draws a white rectangle over the whole screen, its opacity moved on by every OnGUI call. Begin
 * only sets where the opacity starts and which way it goes.
 */
#include "src/core/FadeScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Gui.h"
#include "engine/render/Texture2D.h"

namespace ft {

FT_REGISTER_COMPONENT(FadeScene)

FadeScene* FadeScene::GetOrCreate() {
  eng::Object* o = eng::Engine::Get().world().Find("/Fade Scene");
  if (o)
    if (auto* f = o->GetComponent<FadeScene>()) return f;
  o = eng::Object::Create("Fade Scene");
  o->DontDestroyOnLoad();
  return o->AddComponent<FadeScene>();
}

void FadeScene::Begin(float startAlpha, float newDirection) {
  alpha = startAlpha;
  direction = newDirection;
}

// From 0 towards +1, a step of 0.1 s gives 0.3; the clamp stops a long frame at 1.
void FadeScene::Step(float gameDeltaTime) { alpha = std::clamp(alpha + direction * 3.f * gameDeltaTime, 0.f, 1.f); }

void FadeScene::OnGUI() {
  Step(eng::Time::deltaTime());
  if (alpha <= 0) return;  // nothing to see: skip the draw, not the step
  eng::Engine& e = eng::Engine::Get();
  // The GUI colour is shared, so it is put back for whatever draws next.
  eng::Color saved = eng::GUI::color;
  eng::GUI::color = eng::Color(1, 1, 1, alpha);
  eng::GUI::DrawTexture(eng::ScreenRect(0, 0, float(e.screenWidth()), float(e.screenHeight())),
                        eng::Texture2D::White());
  eng::GUI::color = saved;
}

}  // namespace ft
