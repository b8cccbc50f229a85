#pragma once
// The 26 display languages, in the order content and bit sets index them.
#include <string>

namespace ft {

enum class LanguageType {
  Chinese = 0,
  ChineseTraditional = 1,
  Japanese = 2,
  Korean = 3,
  Spanish = 4,
  Russian = 5,
  French = 6,
  German = 7,
  Danish = 8,
  English = 9,
  Polish = 10,
  Finnish = 11,
  Norwegian = 12,
  Portuguese = 13,
  Swedish = 14,
  Thai = 15,
  Turkish = 16,
  Itanlian = 17,
  Indonesian = 18,
  Vietnamese = 19,
  Ukrainian = 20,
  Arabic = 21,
  Dutch = 22,
  Persian = 23,
  Hindi = 24,
  Malay = 25,
};

inline constexpr int kLanguageCount = 26;

/// Where the current language comes from: the device, or the choice kept in the app.
enum class LanguageSource { System = 0, Player = 1 };

/// The value's own name ("Chinese", "Itanlian"); "" outside 0..25.
std::string LanguageTypeName(LanguageType t);
/// The short code views use ("CN", "HK", ... "FA", "HI", "MY"); values outside 0..25 read as English.
std::string LanguageCode(LanguageType t);
/// The language a device language name maps to ("ChineseSimplified" -> Chinese);
/// false for English and for every name the game has no texts for.
bool LanguageFromSystemName(const std::string& systemName, LanguageType& out);

}  // namespace ft

#include "engine/core/FieldEnum.h"

FT_ENUM(ft::LanguageType, {"Chinese", 0}, {"ChineseTraditional", 1}, {"Japanese", 2}, {"Korean", 3}, {"Spanish", 4},
        {"Russian", 5}, {"French", 6}, {"German", 7}, {"Danish", 8}, {"English", 9}, {"Polish", 10}, {"Finnish", 11},
        {"Norwegian", 12}, {"Portuguese", 13}, {"Swedish", 14}, {"Thai", 15}, {"Turkish", 16}, {"Itanlian", 17},
        {"Indonesian", 18}, {"Vietnamese", 19}, {"Ukrainian", 20}, {"Arabic", 21}, {"Dutch", 22}, {"Persian", 23},
        {"Hindi", 24}, {"Malay", 25})
FT_ENUM(ft::LanguageSource, {"System", 0}, {"Player", 1})
