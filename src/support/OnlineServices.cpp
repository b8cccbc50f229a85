/*
 * Starts the promotion caches on the first call and ignores later ones, using a counter shared by
 * the whole process.
 */
#include "src/support/OnlineServices.h"

#include "engine/core/Trace.h"
#include "src/core/App.h"
#include "src/services/MgrData.h"

namespace ft {

namespace {
int g_starts = 0;
}

void StartOnlineServices() {
  if (g_starts++ > 0) return;
  eng::Trace::Event("services.start");
  if (MgrData* data = App::GetData()) data->StartAdCaches();
}

int OnlineServicesStarts() { return g_starts; }
void ResetOnlineServicesForTests() { g_starts = 0; }

}  // namespace ft
