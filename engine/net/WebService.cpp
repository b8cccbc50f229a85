/*
 * Passes the frame-begin hook on to the default client's poll and ignores the elapsed time.
 */
#include "engine/net/WebService.h"

#include "engine/net/WebClient.h"

namespace eng {

void WebService::FrameBegin(float) { WebClient::Default().Poll(); }

}  // namespace eng
