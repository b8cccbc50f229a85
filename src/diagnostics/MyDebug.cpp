/*
 * Collects titled messages in a class-wide list and draws them over the screen, with buttons that
 * empty the list, show or hide it and step the language. Add can be called without an instance,
 * and OnGUI reads the entries back when it draws. The two message vectors are parallel, one title
 * and one text per index, so they must grow and empty together.
 */
#include "src/diagnostics/MyDebug.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Gui.h"
#include "src/core/App.h"
#include "src/services/MgrLanguage.h"

namespace ft {

void MyDebug::Describe(eng::TypeBuilder<MyDebug>& t) {}
FT_REGISTER_COMPONENT(MyDebug)

std::vector<std::string> MyDebug::names;
std::vector<std::string> MyDebug::messages;
bool MyDebug::Show = false;
// Kept beside Show and not derived from it, so code that changes one must set the other as well.
std::string MyDebug::btnstr = "Show";
bool MyDebug::isShow = false;

void MyDebug::Add(const std::string& name, const std::string& message) {
  names.push_back(name);
  messages.push_back(message);
}

void MyDebug::Clear() {
  names.clear();
  messages.clear();
}

// With the list A, B, C the successor of B is C, and C wraps to A. A current language that is not
// in the list also gives A, while an empty list gives the current one back, which leaves the
// language as it was.
std::string MyDebug::NextLanguage(const std::vector<std::string>& list, const std::string& current) {
  if (list.empty()) return current;
  auto at = std::find(list.begin(), list.end(), current);
  if (at == list.end() || ++at == list.end()) return list.front();
  return *at;
}

void MyDebug::Start() {
  // A phone 1080 px wide keeps scale 1; the whole-number division is what the layout expects.
  scale = std::max(1, eng::Engine::Get().screenWidth() / 720);
}

void MyDebug::StepLanguage() {
  MgrLanguage* language = App::GetLanguage();
  if (!language) return;
  std::string next = NextLanguage(language->_CurrentSupportLanguageList, LanguageTypeName(language->GetLanguageType()));
  const auto& entries = eng::EnumTraits<LanguageType>::Entries();
  auto entry = std::find_if(entries.begin(), entries.end(), [&](const eng::EnumEntry& e) { return next == e.name; });
  // The list holds names, so the chosen one is looked up in the enum's entries; a name with no
  // entry changes nothing.
  if (entry == entries.end()) return;
  LanguageType chosen = LanguageType(entry->value);
  // The player's choice, or the device's language would come straight back.
  language->type = LanguageSource::Player;
  language->SetLanguageType(chosen);
  eng::Log::Info(next);
}

void MyDebug::OnGUI() {
  using eng::GUI;
  const float W = float(eng::Engine::Get().screenWidth()), H = float(eng::Engine::Get().screenHeight());
  const float s = float(scale), button = 50 * s;
  GUI::fontSize = 20 * s;
  if (GUI::Button({W - 140 * s, H - 70 * s, button, button}, "Clear")) Clear();
  if (GUI::Button({W - 70 * s, H - 70 * s, button, button}, btnstr)) {
    Show = !Show;
    btnstr = Show ? "Hide" : "Show";
  }
  if (Show) {
    GUI::fontSize = 10 * s;
    const float spacing = 10 * s;
    // The lines are built and measured first because the scroll view needs the full content height
    // before it opens.
    std::vector<std::string> lines;
    float height = 0;
    for (size_t i = 0; i < names.size(); ++i) {
      lines.push_back(" <" + std::to_string(i + 1) + "> " + names[i] + " : " + messages[i]);
      height += GUI::CalcSize(lines.back(), W).y + spacing;
    }
    // The box stops 80 scaled pixels above the bottom edge and the buttons start at 70, so an open
    // list does not cover them.
    GUI::Box({0, 0, W, H - 80 * s}, {1, 1, 1, 0.85f});
    scroll_ = GUI::BeginScrollView({0, 0, W, H - 80 * s}, scroll_, {0, 0, W, height});
    float y = 0;
    for (auto& line : lines) y += GUI::Label({0, y, W, H}, line) + spacing;
    GUI::EndScrollView();
  }
  // The list shrinks the shared font size, so it is set back for the language button.
  GUI::fontSize = 20 * s;
  MgrLanguage* language = App::GetLanguage();
  std::string caption = "Language：\n" + (language ? LanguageTypeName(language->languageType) : std::string());
  if (GUI::Button({70, H - 70 * s, 160 * s, button}, caption)) StepLanguage();
}

}  // namespace ft
