#pragma once
// How long the main thread works on each frame (update, drawing, presenting; not the wait
// for the next frame), summed up once a second of real time as a trace line:
//   frame fps=60 p50=3.1 p99=7.8      (milliseconds)
#include <chrono>
#include <string>
#include <vector>

namespace eng {

class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;

  /// One frame's work, from its start to the end of its present.
  void Add(Clock::time_point began, Clock::time_point ended);
  /// The line for the frames since the last one, when a second has passed; "" otherwise.
  std::string TakeLineIfDue(Clock::time_point now);
  /// The line for `workMs` frames seen over `seconds` of real time.
  static std::string Line(std::vector<double> workMs, double seconds);

 private:
  std::vector<double> workMs_;
  Clock::time_point windowStart_{};
  bool started_ = false;
};

}  // namespace eng
