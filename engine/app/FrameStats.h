#pragma once
// How long the main thread works on each frame (update, drawing, presenting; not the wait
// for the next frame), summed up once a second of real time as a trace line:
//   frame fps=60 p50=3.12 p99=7.84    (milliseconds, to a hundredth: a tenth would be 5 %
//                                      of a 2 ms frame, too coarse to compare two scenes)
// A second one, fed with the main thread's own CPU time per frame, leaves out what it waits
// for (a GPU, or a software GL's worker threads): "frame.cpu fps=60 p50=1.21 p99=2.04".
#include <chrono>
#include <string>
#include <vector>

namespace eng {

class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;

  /// One frame's work, from its start to the end of its present.
  void Add(Clock::time_point began, Clock::time_point ended);
  /// One frame's work measured in milliseconds by another clock, for the frame that began at `began`.
  void AddMs(double ms, Clock::time_point began);
  /// Milliseconds of CPU time the calling thread has used so far.
  static double ThreadCpuMs();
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
