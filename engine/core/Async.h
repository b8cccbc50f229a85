#pragma once
// Something that finishes later (scene load, web request, bundle load, tween).
// Routines can `co_await` a shared_ptr to one; it is polled once per frame.
#include <memory>

namespace eng {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool isDone() const { return done_; }
  /// 0..1; 1 once done.
  float progress() const { return done_ ? 1.f : progress_; }

  void SetProgress(float p) { progress_ = p; }
  void Finish() {
    done_ = true;
    progress_ = 1.f;
  }

 protected:
  bool done_ = false;
  float progress_ = 0.f;
};

using AsyncPtr = std::shared_ptr<AsyncOperation>;

}  // namespace eng
