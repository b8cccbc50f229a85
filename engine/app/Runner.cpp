/*
 * Runs the game from argv to exit code. RunGame checks the options, input script, platform name,
 * first scene, log and trace files and overrides before it builds the Engine, so bad start-up
 * input ends the run early. It then starts the services, asks the program for a Backend and loads
 * the first scene. A pass of the loop pumps the backend, advances the clock, posts the scripted
 * input that is due, runs one engine frame and presents it. The exit code is 2 for unusable
 * options or files they name, 1 when the scene cannot be started or the screenshot is not written,
 * else 0.
 */
#include "engine/app/Runner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/app/ContentPaths.h"
#include "engine/app/FrameStats.h"
#include "engine/core/Application.h"
#include "engine/core/ContentJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlainName.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace eng {

namespace {
// Names must match exactly, upper and lower case included. On an unknown name `out` keeps its
// value.
bool ParsePlatform(const std::string& name, RuntimePlatform& out) {
  static const std::pair<const char*, RuntimePlatform> names[] = {{"LinuxPlayer", RuntimePlatform::LinuxPlayer},
                                                                  {"WindowsPlayer", RuntimePlatform::WindowsPlayer},
                                                                  {"OSXPlayer", RuntimePlatform::OSXPlayer},
                                                                  {"Android", RuntimePlatform::Android},
                                                                  {"IPhonePlayer", RuntimePlatform::IPhonePlayer}};
  for (auto& [n, p] : names)
    if (name == n) {
      out = p;
      return true;
    }
  return false;
}

// Returns "" with `error` set on failure; RunGame takes the empty string as the sign to stop.
std::string FirstScene(const std::string& contentDir, std::string& error) {
  std::string file = contentDir + "/build.json", text;
  if (!ReadTextFile(file, text)) {
    error = file + ": cannot be read";
    return "";
  }
  nlohmann::json j;
  if (!ParseContentJson(text, j, error)) {
    error = file + ": " + error;
    return "";
  }
  // The order matters: each test makes the next one valid, since reading a string from another
  // JSON type would throw. A list of "Menu" and "Level1" gives Menu; later entries are not looked
  // at.
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty() ||
      !j["scenes"][0].is_string() || !IsPlainName(j["scenes"][0].get<std::string>())) {
    error = file + ": field \"scenes\": expected a list of scene names, the first one starts the game";
    return "";
  }
  return j["scenes"][0].get<std::string>();
}

// Focus and resize go straight to the engine and the backend; the other kinds become input events.
void PostScripted(Engine& engine, Backend& backend, const ScriptedInput& s) {
  if (s.kind == ScriptedInput::Focus) {
    engine.SetApplicationFocus(s.focused);
    return;
  }
  if (s.kind == ScriptedInput::Resize) {
    backend.Resize(engine, s.width, s.height);
    return;
  }
  InputEvent e;
  switch (s.kind) {
    case ScriptedInput::Down: e.kind = InputEvent::FingerDown; break;
    case ScriptedInput::Move: e.kind = InputEvent::FingerMove; break;
    case ScriptedInput::Up: e.kind = InputEvent::FingerUp; break;
    case ScriptedInput::Key: e.kind = InputEvent::KeyDown; break;
    // Both have returned above; they are listed so that the switch names every kind and a compiler
    // can warn about a new one.
    case ScriptedInput::Focus:
    case ScriptedInput::Resize: break;
  }
  e.finger = s.finger;
  e.x = s.x;
  e.y = s.y;
  e.key = s.key;
  engine.PostInput(e);
  if (s.kind == ScriptedInput::Key) {
    // A script has no key release of its own, so the press is followed at once by a release of the
    // same key.
    e.kind = InputEvent::KeyUp;
    engine.PostInput(e);
  }
}
}  // namespace

int RunGame(int argc, char** argv, const Program& program) {
  RunOptions opt;
  std::string error;
  if (!ParseOptions(argc, argv, opt, error)) {
    std::cerr << "firetruck: " << error << "\n";
    return 2;
  }
  if (opt.help) {
    std::cout << UsageText();
    return 0;
  }
  std::vector<ScriptedInput> script;
  if (!opt.inputFile.empty() && !ReadInputScript(opt.inputFile, script, error)) {
    std::cerr << "firetruck: " << error << "\n";
    return 2;
  }

  ContentPaths paths = FindContent(opt.contentDir, RunningProgramPath());
  const std::string& content = paths.content;
  const std::string& generated = paths.generated;
  EngineConfig cfg;
  cfg.resourceRoots = {content + "/resources", generated + "/resources"};
  cfg.scenesDir = content + "/scenes";
  cfg.headless = opt.headless;
  cfg.screenWidth = opt.width;
  cfg.screenHeight = opt.height;
  cfg.app.persistentDataPath = opt.dataDir;
  cfg.app.streamingAssetsPath = generated + "/StreamingAssets";
  cfg.app.systemLanguage = opt.lang;
  cfg.app.offline = opt.offline;
  // The seed is settled here, so the trace below can name it even when the device chose it.
  cfg.seed = opt.seed ? *opt.seed : Random::DeviceSeed();
  if (!opt.platform.empty() && !ParsePlatform(opt.platform, cfg.app.platform)) {
    std::cerr << "firetruck: --platform expects LinuxPlayer, WindowsPlayer, OSXPlayer, Android or IPhonePlayer\n";
    return 2;
  }

  std::string first = opt.scene;
  // With --scene given, build.json is not read at all.
  if (first.empty()) first = FirstScene(content, error);
  if (first.empty()) {
    std::cerr << "firetruck: " << error << "\n";
    return 1;
  }

  // The log file gets every line the game lets through, stamped with game time.
  std::ofstream logFile;
  int logSub = 0;
  if (!opt.logFile.empty()) {
    logFile.open(opt.logFile);
    if (!logFile) {
      std::cerr << "firetruck: cannot write the log file " << opt.logFile << "\n";
      return 2;
    }
  }
  if (!opt.traceFile.empty()) {
    Trace::Open(opt.traceFile);
    if (!Trace::IsOpen()) {
      std::cerr << "firetruck: cannot write the trace file " << opt.traceFile << "\n";
      return 2;
    }
    // First, so that any trace says how to replay its run.
    Trace::Event("seed", std::to_string(*cfg.seed));
  }
  // Overrides are global state, so the list is emptied before this run adds its own. They are in
  // place before the types are registered and the first scene loads.
  ClearGlobalOverrides();
  for (auto& [key, value] : opt.sets) {
    if (!AddCommandLineOverride(key, SetValue(value), error)) {
      std::cerr << "firetruck: " << error << "\n";
      return 2;
    }
  }

  if (program.registerTypes) program.registerTypes();
  int code = 0;
  {
    // The block ends the engine's life before unapplied overrides are listed and the trace is
    // closed. The backend is declared after the engine and so is destroyed before it.
    Engine engine(cfg);
    // Services start before the backend is made, so the factory receives an engine that already
    // has them.
    if (program.startServices) program.startServices(engine, opt);
    if (logFile.is_open()) {
      logSub = Log::Subscribe([&logFile](LogLevel level, const std::string& line) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%.3f ", Time::time());
        logFile << stamp
                << (level == LogLevel::Warning ? "warning: "
                    : level == LogLevel::Error ? "error: "
                                               : "")
                << line << "\n";
        // Flushed line by line, so a crash of the program does not lose the lines before it.
        logFile.flush();
      });
    }
    std::unique_ptr<Backend> backend;
    if (program.backend) backend = program.backend(engine, opt, error);
    // A plain Backend stands in when there is none: it shows nothing, never ends the loop and runs
    // on the manual clock. The warning appears only if a window was wanted and the factory gave a
    // reason.
    if (!backend) {
      if (!opt.headless && !error.empty()) Log::Warning(error + "; running headless");
      backend = std::make_unique<Backend>();
    }

    // A failed load sets the code instead of returning, so the log subscription, the override
    // report and the trace still get their normal ending.
    if (!engine.scenes().LoadSceneNow(first)) {
      std::cerr << "firetruck: " << engine.scenes().lastError() << "\n";
      code = 1;
    } else {
      // On the manual clock each pass counts as a sixtieth of a second however long it takes, so
      // 600 passes are 10 s and a replay gets the same steps.
      const float manualStep = 1.f / 60.f;
      auto last = std::chrono::steady_clock::now();
      size_t nextInput = 0;
      double realElapsed = 0;
      FrameStats frameStats, cpuStats;
      // A game paused by a view or by the background still ends after S seconds of the run.
      auto timeIsUp = [&](double realElapsed) {
        if (!opt.seconds) return false;
        // The extra billionth of a second lets a sum of steps that rounds to just below S count as
        // S.
        return Time::time() + 1e-9 >= *opt.seconds || (Time::timeScale() == 0 && realElapsed + 1e-9 >= *opt.seconds);
      };
      for (long frame = 0;;) {
        // Tested before the frame, so --frames 0 runs none. Passes skipped in the background do
        // not count.
        if (opt.frames && frame >= *opt.frames) break;
        if (timeIsUp(realElapsed)) break;
        if (!backend->Pump(engine)) break;
        float dt = manualStep;
        if (backend->realTime()) {
          auto now = std::chrono::steady_clock::now();
          // A long stall counts as at most 0.1 s: after 2 s the game moves on by 0.1. realElapsed
          // adds up the same capped steps, so scripted input is held back with the game.
          dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
          last = now;
        }
        realElapsed += dt;
        // Posts everything that has come due, in script order, before the frame that follows. On
        // the manual clock the first pass reaches 0.0167 s, so an event at 0.02 waits for the
        // second, at 0.0333.
        while (nextInput < script.size() && script[nextInput].time <= realElapsed + 1e-9)
          PostScripted(engine, *backend, script[nextInput++]);
        // The test comes after Pump and the scripted input, so a "focus in" from the script can
        // end the pause. A manual-clock run keeps going without focus.
        if (backend->realTime() && !engine.focused()) {
          // In the background no frame runs, so nothing changes the paused game behind
          // the player's back and the machine stays idle.
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          continue;
        }
        ++frame;
        auto began = std::chrono::steady_clock::now();
        double cpuBegan = FrameStats::ThreadCpuMs();
        engine.Frame(dt);
        backend->Present(engine);
        auto ended = std::chrono::steady_clock::now();
        frameStats.Add(began, ended);
        cpuStats.AddMs(FrameStats::ThreadCpuMs() - cpuBegan, began);
        if (std::string line = frameStats.TakeLineIfDue(ended); !line.empty()) Trace::Event("frame", line);
        if (std::string line = cpuStats.TakeLineIfDue(ended); !line.empty()) Trace::Event("frame.cpu", line);
        // Tested after Present, so the frame in which the game asks to quit is still presented and
        // measured.
        if (engine.quitRequested()) break;
        if (backend->realTime()) {
          int fps = engine.targetFrameRate > 0 ? engine.targetFrameRate : 60;
          auto budget = std::chrono::duration<double>(1.0 / fps);
          // `last` was taken earlier in this pass, so input, frame and present all count as spent.
          // At 60 fps the budget is 16.7 ms: after 5 ms of work the thread sleeps about 11.7 ms,
          // after 20 ms not at all.
          auto spent = std::chrono::steady_clock::now() - last;
          if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
      }
      std::printf("firetruck: ran %llu frames, %.2f s of game time, ended in scene \"%s\"\n",
                  (unsigned long long)Time::frameCount(), Time::time(), engine.scenes().activeScene().c_str());
      // The plain Backend saves nothing and returns false, so asking for a screenshot with it ends
      // in exit code 1.
      if (!opt.screenshot.empty() && !backend->SaveScreenshot(engine, opt.screenshot)) {
        std::cerr << "firetruck: no frame was rendered, no screenshot written to " << opt.screenshot << "\n";
        code = 1;
      }
    }
    // The listener holds a reference to logFile, so it is removed while the file object still
    // exists. Lines logged while the engine is destroyed no longer reach it.
    if (logSub) Log::Unsubscribe(logSub);
  }
  // A tester's --set that matched nothing would otherwise look like a setting that works.
  for (auto& key : UnappliedOverrides())
    std::cerr << "firetruck: --set " << key
              << " was never applied: no instance of that template, object or field was made during the run\n";
  Trace::Close();
  // Overrides that never applied are only reported; they do not change the exit code.
  return code;
}

}  // namespace eng
