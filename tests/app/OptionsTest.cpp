/*
 * Checks command-line options, input scripts, the choice of content folders and the frame
 * statistics without starting the engine. The parsers fill a result the caller owns and return
 * false with a message in err, so the tests look at both the values and the wording. FrameStats
 * takes its frame times from the caller, which lets rates and percentiles be tested without
 * waiting; only the thread's CPU time is measured for real.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <thread>

#include "engine/app/ContentPaths.h"
#include "engine/app/FrameStats.h"
#include "engine/app/Options.h"

namespace eng {
namespace {

// Builds the argument array a main function gets: the program name, then pointers into args. args
// is taken by value, so the pointers lead to writable text that lives until this call returns.
bool Parse(std::vector<std::string> args, RunOptions& o, std::string& err) {
  std::vector<char*> argv{const_cast<char*>("firetruck")};
  for (auto& a : args) argv.push_back(a.data());
  return ParseOptions(int(argv.size()), argv.data(), o, err);
}

// The options stand in one call, so one that took too many or too few values would upset those
// after it. --set comes twice: its pairs keep their order and are cut at the equals sign.
TEST(CommandLine, TakesEveryOptionTogether) {
  RunOptions o;
  std::string err;
  ASSERT_TRUE(Parse({"--headless",
                     "--scene",
                     "title",
                     "--frames",
                     "10",
                     "--seconds",
                     "2.5",
                     "--size",
                     "1280x720",
                     "--set",
                     "App._ExportType=HuaWeiFree",
                     "--set",
                     "Lock/NumLockView.x=1",
                     "--lang",
                     "French",
                     "--data-dir",
                     "/tmp/d",
                     "--log",
                     "L",
                     "--trace",
                     "T",
                     "--screenshot",
                     "s.png",
                     "--autoplay",
                     "--fullscreen",
                     "--no-vsync",
                     "--seed",
                     "18446744073709551615"},
                    o, err))
      << err;
  EXPECT_TRUE(o.headless && o.autoplay && o.fullscreen);
  EXPECT_FALSE(o.vsync);
  EXPECT_EQ(o.scene, "title");
  EXPECT_EQ(*o.frames, 10);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(o.width, 1280);
  EXPECT_EQ(o.sets[0], (std::pair<std::string, std::string>{"App._ExportType", "HuaWeiFree"}));
  EXPECT_EQ(o.sets[1].first, "Lock/NumLockView.x");
  // This is 2^64 - 1, which neither a signed 64-bit integer nor a double can hold exactly.
  EXPECT_EQ(*o.seed, 18446744073709551615ull) << "every 64-bit seed a trace names can be given back";
}

// The bad numbers differ in kind: nan compares false with everything, so it slips through a check
// that only rejects values below or above the range; inf and 1e300 exceed 1000000; 0x10 is
// hexadecimal, which strtod would read as 16; 18446744073709551616 is one past the largest seed;
// 12abc merely starts with a number.
TEST(CommandLine, RefusesMalformedValues) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {{{"--frames", "ten"}, "--frames expects a whole number"},
               {{"--size", "big"}, "--size expects WxH"},
               {{"--set", "App=1"}, "--set expects Template.field=value"},
               {{"--scene"}, "--scene needs a value"},
               {{"--bogus"}, "unknown option \"--bogus\""},
               // Numbers that would never end a run or mean nothing.
               {{"--seconds", "nan"}, "--seconds expects a number of seconds from 0 to 1000000, got \"nan\""},
               {{"--seconds", "-nan"}, "--seconds expects a number"},
               {{"--seconds", "inf"}, "--seconds expects a number"},
               {{"--seconds", "1e300"}, "--seconds expects a number"},
               {{"--seconds", "0x10"}, "--seconds expects a number"},
               {{"--seconds", "-1"}, "--seconds expects a number"},
               {{"--lang", "Klingon"},
                "--lang expects a language name such as English, French or ChineseTraditional, got \"Klingon\""},
               {{"--lang", ""}, "--lang expects a language name"},
               {{"--seed", "-1"}, "--seed expects a whole number from 0 to 18446744073709551615, got \"-1\""},
               {{"--seed", "18446744073709551616"}, "--seed expects a whole number"},
               {{"--seed", "12abc"}, "--seed expects a whole number"},
               {{"--seed", ""}, "--seed expects a whole number"},
               {{"--seed"}, "--seed needs a value"}};
  for (auto& c : cases) {
    // Fresh options and text for each case, so a message left by an earlier one cannot satisfy the
    // check.
    RunOptions o;
    std::string err;
    EXPECT_FALSE(Parse(c.args, o, err));
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

TEST(InputScript, ReadsEventsAndNamesTheBadLine) {
  std::vector<ScriptedInput> events;
  std::string err;
  ASSERT_TRUE(
      ParseInputScript("# drive right\n0.5 down 900 400\n0.6 move 910 400\n2 up\n3 key escape\n"
                       "4 focus out\n5 focus in\n6 resize 2340 1080\n",
                       "drive.txt", events, err))
      << err;
  // Eight lines give seven events, as the line with # is a comment.
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].kind, ScriptedInput::Down);
  EXPECT_FLOAT_EQ(events[0].x, 900);
  EXPECT_EQ(events[3].key, "escape");
  EXPECT_EQ(events[4].kind, ScriptedInput::Focus);
  EXPECT_FALSE(events[4].focused);
  EXPECT_TRUE(events[5].focused);
  EXPECT_EQ(events[6].kind, ScriptedInput::Resize);
  EXPECT_EQ(events[6].width, 2340);
  EXPECT_EQ(events[6].height, 1080);
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {{"0.5 down 900\n", "drive.txt:1: expected 'TIME down X Y [FINGER]'"},
               {"1 up\n0.5 up\n", "drive.txt:2: times must not go backwards"},
               {"\n\nsoon down 1 2\n", "drive.txt:3: expected a time"},
               {"1 jump\n", "drive.txt:1: unknown event \"jump\""},
               {"nan down 1 2\n", "drive.txt:1: expected a time in seconds from 0 to 1000000 first, got \"nan\""},
               {"0 up\ninf up\n", "drive.txt:2: expected a time"},
               {"1e7 up\n", "drive.txt:1: expected a time"},
               {"0 down nan 3\n", "drive.txt:1: expected 'TIME down X Y [FINGER]'"},
               {"0 move 1 -inf\n", "drive.txt:1: expected 'TIME move X Y [FINGER]'"},
               {"1 focus away\n", "drive.txt:1: expected 'TIME focus in' or 'TIME focus out'"},
               {"1 resize 2340\n", "drive.txt:1: expected 'TIME resize W H'"},
               {"1 resize 0 1080\n", "drive.txt:1: expected 'TIME resize W H'"},
               {"1 resize 99999 1080\n", "drive.txt:1: expected 'TIME resize W H'"}};
  for (auto& c : cases) {
    // Each script starts from an empty list, so no event of the one before plays into it.
    events.clear();
    EXPECT_FALSE(ParseInputScript(c.text, "drive.txt", events, err));
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

TEST(CommandLine, AcceptsEveryLanguageTheGameKnows) {
  for (const char* lang : {"English", "French", "ChineseTraditional", "ChineseSimplified", "Chinese", "Japanese"}) {
    RunOptions o;
    std::string err;
    EXPECT_TRUE(Parse({"--lang", lang}, o, err)) << err;
  }
}

TEST(InputScript, AFolderIsRefusedByName) {
  std::vector<ScriptedInput> events;
  std::string err;
  // On Linux a folder can be opened for reading like a file and only the read fails, so naming the
  // cause takes a check of its own.
  std::string dir = std::filesystem::temp_directory_path().string();
  EXPECT_FALSE(ReadInputScript(dir, events, err));
  EXPECT_EQ(err, dir + ": is a folder, expected an input script file");
}

TEST(ContentPaths, AnInstalledProgramReadsItsShareFolderAndTheCommandLineWins) {
  namespace fs = std::filesystem;
  // The process id keeps runs at the same time apart, and the folder is removed first in case an
  // earlier run with the same id left it behind.
  fs::path prefix = fs::temp_directory_path() / ("ft_prefix_" + std::to_string(::getpid()));
  fs::remove_all(prefix);
  fs::create_directories(prefix / "bin");
  std::string program = (prefix / "bin" / "firetruck").string();

  ContentPaths built = FindContent("", program);
  EXPECT_EQ(built.content, FT_CONTENT_DIR) << "no share folder: the build tree's content";
  EXPECT_EQ(built.generated, FT_GENERATED_DIR);

  // Creating the content folder is enough to switch both paths: generated is expected beside it
  // although that folder is not made here.
  fs::create_directories(prefix / "share" / "firetruck" / "content");
  ContentPaths installed = FindContent("", program);
  EXPECT_EQ(installed.content, (prefix / "share" / "firetruck" / "content").string());
  EXPECT_EQ(installed.generated, (prefix / "share" / "firetruck" / "generated").string());

  ContentPaths given = FindContent("/my/content", program);
  EXPECT_EQ(given.content, "/my/content");
  // The given folder replaces the content alone; generated still follows the program's place.
  EXPECT_EQ(given.generated, installed.generated);
  EXPECT_EQ(FindContent("", "").content, FT_CONTENT_DIR);
  fs::remove_all(prefix);
}

TEST(FrameStats, ASecondOfFramesBecomesOneLineOfRateAndPercentiles) {
  std::vector<double> ms;
  for (int i = 1; i <= 100; ++i) ms.push_back(i * 0.1);  // 0.1 .. 10 ms
  // 100 frames in 2 s are 50 a second. Of the sorted times the 50th is 5.0 ms and the 99th is 9.9
  // ms; with a single frame, as below, both percentiles are that frame.
  EXPECT_EQ(FrameStats::Line(ms, 2.0), "fps=50 p50=5.00 p99=9.90");
  EXPECT_EQ(FrameStats::Line({4.0}, 1.0), "fps=1 p50=4.00 p99=4.00");
  EXPECT_EQ(FrameStats::Line({}, 1.0), "");

  FrameStats stats;
  auto t0 = FrameStats::Clock::time_point{} + std::chrono::seconds(100);
  using std::chrono::milliseconds;
  // Frames start every 16 ms and work for 3 ms, the last one starting at 944 ms. The percentiles
  // show the 3 ms of work, not the 16 ms between starts, and the rate is 60 frames over 1000 ms.
  for (int f = 0; f < 60; ++f) stats.Add(t0 + milliseconds(f * 16), t0 + milliseconds(f * 16 + 3));
  EXPECT_EQ(stats.TakeLineIfDue(t0 + milliseconds(950)), "") << "not before a second";
  EXPECT_EQ(stats.TakeLineIfDue(t0 + milliseconds(1000)), "fps=60 p50=3.00 p99=3.00");
  // The line taken at 1000 ms used up the collected frames, so 1.5 s later nothing is left to
  // report.
  EXPECT_EQ(stats.TakeLineIfDue(t0 + milliseconds(2500)), "") << "no frames, no line";
}

TEST(FrameStats, ThreadCpuTimeCountsWorkNotWaiting) {
  // The main thread's CPU time leaves out what it waits for (a GPU, a software GL's threads).
  double before = FrameStats::ThreadCpuMs();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_LT(FrameStats::ThreadCpuMs() - before, 20.0) << "sleeping was counted";
  before = FrameStats::ThreadCpuMs();
  // The deadline ends the loop if the CPU clock does not advance, so the check below fails instead
  // of the test hanging.
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // volatile keeps the compiler from dropping the additions, whose result is not used.
  volatile double sink = 0;
  while (FrameStats::ThreadCpuMs() - before < 5.0 && std::chrono::steady_clock::now() < give_up) sink = sink + 1;
  EXPECT_GE(FrameStats::ThreadCpuMs() - before, 5.0) << "working was not counted";
}

}  // namespace
}  // namespace eng
