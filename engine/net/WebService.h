#pragma once
// Polls the default web client at the start of every frame, so requests that ended
// are done before the frame's routines run.
#include "engine/core/Engine.h"

namespace eng {

class WebService : public Service {
 public:
  int order() const override { return -100; }
  void FrameBegin(float realDt) override;
};

}  // namespace eng
