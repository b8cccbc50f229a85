#pragma once
// The two promotion catalogues as records, their readers, the channel families and the
// rule that keeps a downloaded picture name inside its cache folder. The readers are strict:
// a field of the wrong type refuses the whole catalogue with a message naming the field,
// so a broken server answer never reaches the cache or the views.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "src/core/App.h"

namespace ft {

struct AdColor {
  int r = 255, g = 255, b = 255, a = 255;
};

struct AdItemMessage {
  int AppID = 0;
  int SortID = 0;
  int Version = 0;
  bool RandomAd = false;
  bool RandomAdPoster = false;
  std::string IconChineseName, IconEnglishName;
  std::string AppleAdd, GoogleAdd, AmazonAdd, HuaWeiAdd, OthersAdd;
  std::string TitleButtonTexNameEn, TitleButtonTexNameCn;
  std::string BigAdTexName, IconAdTexName;
  int BigAdTexHeightEn = 0, BigAdTexHeightCn = 0, IconAdTexHeightEn = 0, IconAdTexHeightCn = 0;
};

struct AdMessage {
  int Type = 0;
  AdColor BGColor;
  int PosterNum = 0;
  int AppMaxNum = 0, GoogleMaxNum = 0, AmazonMaxNum = 0, HuaWeiMaxNum = 0, OthersMaxNum = 0;
  std::vector<int> PosterList;
  std::vector<int> GoogleList, AmazonList, HuaWeiList, AppleList, OthersList;
  std::vector<AdItemMessage> ADItemMessages;
};

struct AdUnitMessage {
  int AppID = 0, SortID = 0, Version = 0;
  std::string ChineseName, EnglishName;
  std::string AppleAdd, GoogleAdd, AmazonAdd, HuaWeiAdd;
  std::string iconName;
  std::vector<int> GoogleSmartAdList, GoogleFixedAdList, AmazonSmartAdList, AmazonFixedAdList, HuaWeiSmartAdList,
      HuaWeiFixedAdList, AppleSmartAdList, AppleFixedAdList;
};

struct AiAdMessage {
  int Type = 0;
  AdColor BGColor;
  int MaxNum = 0;
  bool _GeneralMode = false;
  int _GeneralAdType = 0;
  std::vector<int> _GeneralFixedAdList, _GeneralSmartAdList;
  std::vector<AdUnitMessage> ADUnitMessages;
};

/// Catalogues larger than this are refused unread.
constexpr std::size_t kMaxCatalogueBytes = 1u << 20;
/// Pictures larger than this are not cached.
constexpr std::size_t kMaxPictureBytes = 8u << 20;

/// Reads "AdConfig.json"; nothing, with `error` naming the field, when it is not one.
std::optional<AdMessage> ReadAdMessage(const std::string& text, std::string& error);
/// Reads "AdTopConfig.json" the same way.
std::optional<AiAdMessage> ReadAiAdMessage(const std::string& text, std::string& error);

enum class ChannelFamily { Google, Amazon, HuaWei, Apple, None };
ChannelFamily FamilyOf(StoreChannel channel);
/// The family of the running build's channel (None without the application root).
ChannelFamily CurrentFamily();
/// The running game's own id in the catalogues (0, no game's, without the application root).
int CurrentAppID();

const std::string& StoreAddress(const AdItemMessage& item, ChannelFamily family);
const std::string& StoreAddress(const AdUnitMessage& unit, ChannelFamily family);
const std::vector<int>& IconList(const AdMessage& m, ChannelFamily family);
int IconMaxNum(const AdMessage& m, ChannelFamily family);
/// The unit's list for the family: the fixed one when `fixed`, else the smart one.
const std::vector<int>& UnitList(const AdUnitMessage& u, ChannelFamily family, bool fixed);

/// Captions and title pictures come in Chinese for `Chinese`, else in English.
bool IsChineseLanguage();

/// Picture names come from the server and become file names. Empty when `name` may be
/// used; otherwise why not (a separator, "..", a leading dot, a drive or absolute form,
/// control characters, more than 200 bytes).
std::string RefusePictureName(const std::string& name);
/// The file a picture is kept under: the part before "?" when the name carries "?t=".
std::string SavedPictureName(const std::string& name);

/// Writes `bytes` to `path` through a temporary file beside it and a rename, so a cut-off
/// write never leaves a half file under the real name. False with `error` set on failure.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

/// Moves a randomly chosen entry to the front, `times` times.
void ShuffleToFront(std::vector<int>& list, int times);
/// Removes random entries until at most `max` remain.
void TrimAtRandom(std::vector<int>& list, int max);
/// Removes every occurrence of `id`.
void RemoveId(std::vector<int>& list, int id);

}  // namespace ft
