/*
 * Runs a scene's bound event on a click, or loads the next level if the event has no listeners.
 */
#include "src/diagnostics/QuickTest.h"

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "src/core/App.h"

namespace ft {

FT_REGISTER_COMPONENT(QuickTest)

void QuickTest::Describe(eng::TypeBuilder<QuickTest>& t) {
  t.field("NextLevel", &QuickTest::NextLevel).field("loadType", &QuickTest::loadType).field("Event", &QuickTest::Event);
  t.method("Run", &QuickTest::Run);
}

void QuickTest::Run() {
  App* root = App::Instance();
  // Without the root, or with another export model, a click does nothing.
  if (!root || root->_ExportModel != BuildModel::Debug) return;
  bool hasEvent = HasListeners(Event);
  eng::Log::Info(std::string("quick test : event ") + (hasEvent ? "invoked" : "none, loading " + NextLevel));
  if (hasEvent) {
    // Qualified because the component's own Invoke, which schedules by name, would hide this
    // function.
    ft::Invoke(Event);
    return;
  }
  if (MgrLevel* level = App::GetLevel()) level->LoadLevel(NextLevel, 0, int(loadType), 0, true, true);
}

}  // namespace ft
