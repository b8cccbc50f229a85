/*
 * Gathers work times in milliseconds and, once at least a second has passed, sums them up as one
 * line of frame rate and percentiles. The window opens when the first frame began, and again at
 * each line taken.
 */
#include "engine/app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace eng {

void FrameStats::Add(Clock::time_point began, Clock::time_point ended) {
  AddMs(std::chrono::duration<double, std::milli>(ended - began).count(), began);
}

void FrameStats::AddMs(double ms, Clock::time_point began) {
  if (!started_) {
    started_ = true;
    windowStart_ = began;
  }
  workMs_.push_back(ms);
}

double FrameStats::ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

std::string FrameStats::TakeLineIfDue(Clock::time_point now) {
  if (!started_ || workMs_.empty()) return "";
  double seconds = std::chrono::duration<double>(now - windowStart_).count();
  if (seconds < 1.0) return "";
  std::string line = Line(std::move(workMs_), seconds);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly before the next
  // window.
  workMs_.clear();
  windowStart_ = now;
  return line;
}

std::string FrameStats::Line(std::vector<double> workMs, double seconds) {
  if (workMs.empty() || seconds <= 0) return "";
  std::sort(workMs.begin(), workMs.end());
  // Nearest rank: the smallest time that at least p of the frames stay within.
  auto percentile = [&](double p) {
    // With 60 frames, p = 0.5 gives rank 30, and p = 0.99 gives 59.4, rounded up to 60, the
    // slowest frame.
    size_t rank = size_t(std::ceil(p * double(workMs.size())));
    return workMs[std::clamp<size_t>(rank, 1, workMs.size()) - 1];
  };
  char text[96];
  std::snprintf(text, sizeof text, "fps=%.0f p50=%.2f p99=%.2f", double(workMs.size()) / seconds, percentile(0.5),
                percentile(0.99));
  return text;
}

}  // namespace eng
