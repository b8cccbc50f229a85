/*
 * Answers the game's questions about its platform from the running engine's state, so calls that
 * touch settings, frame rate, quitting or opened addresses need an Engine to exist. An empty
 * language or data folder in the config falls back to the process environment. An address to open
 * passes a scheme check, is recorded in the engine and then goes to an opener kept outside it. A
 * locale is cut down to its language code and looked up in one table, with Chinese decided
 * separately by region or script.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace eng {

namespace {
ApplicationConfig& Cfg() { return Engine::Get().app(); }
// Built on first use and owned by no engine, so an opener that was set stays in place when one
// engine ends and another starts.
std::function<void(const std::string&)>& Opener() {
  static std::function<void(const std::string&)> f;
  return f;
}
std::string Lower(std::string s) {
  // The cast matters: std::tolower is undefined for negative values, which a signed char holds for
  // bytes above 127.
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

RuntimePlatform Application::platform() { return Cfg().platform; }

std::string Application::platformName() {
  switch (platform()) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
  }
  // Reached only when the value matches no enumerator, such as an integer cast to the enum.
  return "LinuxPlayer";
}

std::string Application::systemLanguage() {
  const std::string& l = Cfg().systemLanguage;
  return l.empty() ? LanguageFromEnvironment() : l;
}

// An XDG_DATA_HOME that is set but empty counts as unset. With HOME missing or empty too, the path
// starts at "." and so depends on the working directory.
std::string Application::DefaultDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/firetruck";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/firetruck";
}

std::string Application::persistentDataPath() {
  const std::string& p = Cfg().persistentDataPath;
  return p.empty() ? DefaultDataPath() : p;
}

std::string Application::streamingAssetsPath() { return Cfg().streamingAssetsPath; }

NetworkReachability Application::internetReachability() {
  // Only the offline flag decides this: no network is probed, and the carrier value is not
  // reported.
  return Cfg().offline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Application::setOffline(bool offline) { Cfg().offline = offline; }

int Application::targetFrameRate() { return Engine::Get().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { Engine::Get().targetFrameRate = fps; }

void Application::Quit() {
  Trace::Event("quit");
  Engine::Get().RequestQuit();
}

bool Application::quitRequested() { return Engine::Get().quitRequested(); }

bool Application::IsOpenableUrl(const std::string& url) {
  // Only web and store addresses leave the app.
  static const char* schemes[] = {"http://",       "https://", "market://",   "itms-apps://",
                                  "itms-appss://", "amzn://",  "appmarket://"};
  std::string lower = Lower(url.substr(0, 16));
  for (const char* s : schemes)
    if (lower.rfind(s, 0) == 0 && url.size() > std::string(s).size()) return true;
  return false;
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("refused to open \"" + url + "\": only web and store addresses are opened");
    return false;
  }
  Trace::Event("url.open", url);
  // Recorded before the opener runs, so the list holds the address even if the opener throws. With
  // no opener set, recording is all that happens and the call still returns true.
  Engine::Get().openedUrls.push_back(url);
  if (Opener()) Opener()(url);
  return true;
}

void Application::setUrlOpener(std::function<void(const std::string&)> opener) { Opener() = std::move(opener); }

const std::vector<std::string>& Application::openedUrls() { return Engine::Get().openedUrls; }

namespace {
/// Language code -> the name the game sees.
const std::map<std::string, std::string>& LanguageCodes() {
  // Keys are lower case, so a code must be lowered before the lookup. Several codes may share a
  // name (nb, nn and no), so a name does not lead back to a single code.
  static const std::map<std::string, std::string> names = {
      {"af", "Afrikaans"},  {"ar", "Arabic"},    {"eu", "Basque"},        {"be", "Belarusian"}, {"bg", "Bulgarian"},
      {"ca", "Catalan"},    {"cs", "Czech"},     {"da", "Danish"},        {"nl", "Dutch"},      {"en", "English"},
      {"et", "Estonian"},   {"fo", "Faroese"},   {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},
      {"el", "Greek"},      {"he", "Hebrew"},    {"hu", "Hungarian"},     {"is", "Icelandic"},  {"id", "Indonesian"},
      {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},
      {"nb", "Norwegian"},  {"nn", "Norwegian"}, {"no", "Norwegian"},     {"pl", "Polish"},     {"pt", "Portuguese"},
      {"ro", "Romanian"},   {"ru", "Russian"},   {"sh", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},
      {"es", "Spanish"},    {"sv", "Swedish"},   {"th", "Thai"},          {"tr", "Turkish"},    {"uk", "Ukrainian"},
      {"vi", "Vietnamese"}, {"fa", "Persian"},   {"hi", "Hindi"},         {"ms", "Malay"}};
  return names;
}
}  // namespace

bool Application::IsLanguageName(const std::string& name) {
  // These names are not in the table, so they are matched by hand. The comparison is exact:
  // "french" is not a language name here, "French" is.
  if (name == "Chinese" || name == "ChineseSimplified" || name == "ChineseTraditional" || name == "Unknown")
    return true;
  for (auto& [code, n] : LanguageCodes())
    if (n == name) return true;
  return false;
}

std::string Application::LanguageFromLocale(const std::string& localeIn) {
  // Drops encoding, modifier and any further list entries, then treats '-' as '_'. "zh_TW.UTF-8"
  // becomes "zh_TW", giving lang "zh" and region "TW"; "pt-BR" gives "pt", and its region plays no
  // part.
  std::string locale = localeIn.substr(0, localeIn.find_first_of(".@:"));
  for (auto& c : locale)
    if (c == '-') c = '_';
  std::string lang = Lower(locale.substr(0, locale.find('_')));
  std::string region = locale.find('_') == std::string::npos ? "" : locale.substr(locale.find('_') + 1);
  if (lang == "zh") {
    std::string r = Lower(region);
    // The script is matched as a prefix because a region may follow it: "zh_Hant_TW" leaves
    // "hant_tw" here.
    if (r == "tw" || r == "hk" || r == "mo" || r.rfind("hant", 0) == 0) return "ChineseTraditional";
    if (r == "cn" || r == "sg" || r.rfind("hans", 0) == 0) return "ChineseSimplified";
    return "Chinese";
  }
  const auto& names = LanguageCodes();
  auto it = names.find(lang);
  return it == names.end() ? "" : it->second;
}

std::string Application::LanguageFromEnvironment() {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string value = v;
    // LANGUAGE may list several ("fr:en"); the first one known wins.
    size_t start = 0;
    // For "xx:fr" the first pass finds nothing for "xx", start moves to 3 and "fr" gives French. A
    // trailing colon puts start exactly at size(), where substr still yields an empty string and
    // the loop then breaks.
    while (start <= value.size()) {
      size_t colon = value.find(':', start);
      std::string one = value.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      // Ends the whole search, so later entries and variables are not consulted.
      if (one == "C" || one == "POSIX") return "English";
      std::string name = LanguageFromLocale(one);
      if (!name.empty()) return name;
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  return "English";
}

}  // namespace eng
