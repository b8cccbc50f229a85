#pragma once
// What the game may ask of the platform: platform, system language, folders,
// reachability, frame rate, quitting and opening addresses.
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct ApplicationConfig {
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::string systemLanguage;      // "English", "French", "ChineseTraditional"...; "" = from the environment
  std::string persistentDataPath;  // "" = XDG data home + "/firetruck"
  std::string streamingAssetsPath;
  bool offline = false;
};

class Application {
 public:
  static RuntimePlatform platform();
  static std::string platformName();
  /// The device language as a name: "English", "ChineseSimplified", "ChineseTraditional", "French"...
  static std::string systemLanguage();
  static std::string persistentDataPath();
  static std::string streamingAssetsPath();
  static NetworkReachability internetReachability();
  static void setOffline(bool offline);

  /// -1 = the runtime default.
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);

  /// Ends the main loop after this frame; "quit" goes to the trace.
  static void Quit();
  static bool quitRequested();

  /// Opens a web or store address (http, https, market, itms-apps, amzn, appmarket).
  /// Anything else is refused with a warning and returns false.
  static bool OpenURL(const std::string& url);
  static bool IsOpenableUrl(const std::string& url);
  /// Tests and headless runs record instead of opening; the real opener is set by the window backend.
  static void setUrlOpener(std::function<void(const std::string&)> opener);
  static const std::vector<std::string>& openedUrls();

  /// Maps a POSIX locale ("zh_TW.UTF-8", "fr_FR", "pt-BR") to a language name; "" when unknown.
  static std::string LanguageFromLocale(const std::string& locale);
  /// Whether `name` is one of the language names above ("French", "ChineseTraditional"...).
  static bool IsLanguageName(const std::string& name);
  /// From LANGUAGE, LC_ALL, LC_MESSAGES, LANG in that order; "English" when none says.
  static std::string LanguageFromEnvironment();
  static std::string DefaultDataPath();
};

}  // namespace eng
