#pragma once
// The console's overlay, drawn with immediate-mode GUI over everything: Clear and
// Show/Hide in the bottom-right corner, the entry list in a scroll view, and a button that
// steps through the build's languages. The list is class-wide, like the log it shows.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace ft {

class MyDebug : public eng::Component {
  FT_COMPONENT(MyDebug, eng::Component)
  static std::vector<std::string> names;
  static std::vector<std::string> messages;
  /// Whether the list is shown (an error sets it).
  static bool Show;
  /// Caption of the toggle: "Hide" while shown, "Show" while hidden.
  static std::string btnstr;
  static bool isShow;

  /// Screen width over 720, whole number (at least 1, so the buttons never vanish).
  int scale = 1;

  static void Add(const std::string& name, const std::string& message);
  static void Clear();

  /// The language after the current one in the build's list, wrapping round.
  static std::string NextLanguage(const std::vector<std::string>& list, const std::string& current);

  void Start() override;
  void OnGUI() override;

  static void Describe(eng::TypeBuilder<MyDebug>& t);

 private:
  eng::Vec2 scroll_{};
  std::string languageCaption_;
  void StepLanguage();
};

}  // namespace ft
