/*
 * Translates between LanguageType values and three kinds of text: a name, a short code and the
 * language name the system reports. The first two come from arrays indexed by the enum's number,
 * the third from a map searched by text. A value outside the arrays is caught before indexing, and
 * an unknown system name is reported as false.
 */
#include "src/services/LanguageType.h"

#include <map>

namespace ft {

namespace {
// The position is the enum's number, so the order must match LanguageType and kCodes: index 3 is
// Korean here and KO there. An entry inserted in only one place shifts every later language. If
// kLanguageCount grows without a new entry, the last slot is a null pointer, from which no
// std::string may be built.
const char* const kNames[kLanguageCount] = {"Chinese",    "ChineseTraditional",
                                            "Japanese",   "Korean",
                                            "Spanish",    "Russian",
                                            "French",     "German",
                                            "Danish",     "English",
                                            "Polish",     "Finnish",
                                            "Norwegian",  "Portuguese",
                                            "Swedish",    "Thai",
                                            "Turkish",    "Itanlian",
                                            "Indonesian", "Vietnamese",
                                            "Ukrainian",  "Arabic",
                                            "Dutch",      "Persian",
                                            "Hindi",      "Malay"};
// The codes follow no single standard: JA, DA and UK are language codes, while CN, SE and SA are
// country codes. Take them from this table instead of deriving them from a locale.
const char* const kCodes[kLanguageCount] = {"CN", "HK", "JA", "KO", "ES", "RU", "FR", "DE", "DA",
                                            "EN", "PL", "FI", "NO", "PT", "SE", "TH", "TR", "IT",
                                            "ID", "VN", "UK", "SA", "NL", "FA", "HI", "MY"};

// Checks both ends, because an enum value cast from an integer can be negative as well as too
// large.
bool InRange(LanguageType t) { return int(t) >= 0 && int(t) < kLanguageCount; }
}  // namespace

std::string LanguageTypeName(LanguageType t) { return InRange(t) ? kNames[int(t)] : ""; }

// Falls back to English where LanguageTypeName gives an empty text: for a value of -1 the code is
// EN and the name is empty.
std::string LanguageCode(LanguageType t) { return kCodes[InRange(t) ? int(t) : int(LanguageType::English)]; }

// The match is exact, including case: "Italian" is found, "italian" is not. "Chinese" and
// "ChineseSimplified" lead to the same value. On false, `out` keeps what the caller put there, so
// a caller that sets English beforehand has its fallback in place. "English" itself also returns
// false, so false does not mean that the system's language is unknown.
bool LanguageFromSystemName(const std::string& systemName, LanguageType& out) {
  // English is absent on purpose: it is the fallback. Persian, Hindi and Malay have no texts yet.
  static const std::map<std::string, LanguageType> table = {{"Chinese", LanguageType::Chinese},
                                                            {"ChineseSimplified", LanguageType::Chinese},
                                                            {"ChineseTraditional", LanguageType::ChineseTraditional},
                                                            {"Japanese", LanguageType::Japanese},
                                                            {"Korean", LanguageType::Korean},
                                                            {"Spanish", LanguageType::Spanish},
                                                            {"Russian", LanguageType::Russian},
                                                            {"French", LanguageType::French},
                                                            {"German", LanguageType::German},
                                                            {"Danish", LanguageType::Danish},
                                                            {"Polish", LanguageType::Polish},
                                                            {"Finnish", LanguageType::Finnish},
                                                            {"Norwegian", LanguageType::Norwegian},
                                                            {"Portuguese", LanguageType::Portuguese},
                                                            {"Swedish", LanguageType::Swedish},
                                                            {"Thai", LanguageType::Thai},
                                                            {"Turkish", LanguageType::Turkish},
                                                            {"Italian", LanguageType::Itanlian},
                                                            {"Indonesian", LanguageType::Indonesian},
                                                            {"Vietnamese", LanguageType::Vietnamese},
                                                            {"Ukrainian", LanguageType::Ukrainian},
                                                            {"Arabic", LanguageType::Arabic},
                                                            {"Dutch", LanguageType::Dutch}};
  auto it = table.find(systemName);
  if (it == table.end()) return false;
  out = it->second;
  return true;
}

}  // namespace ft
