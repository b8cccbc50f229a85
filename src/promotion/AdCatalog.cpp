/*
 * Turns the two catalogue texts into records, picks the parts of a record that belong to one
 * store, checks picture names, writes files and thins out id lists at random. A text goes through
 * ParseObject first; then one Fields reader per JSON object copies its values into a record.
 * Nested readers share the caller's error string, which is both the message and the failure flag,
 * so the first wrong field stops the reading and the record is dropped. The address and list
 * lookups return references into the record they are given, so that record must outlive the
 * result.
 */
#include "src/promotion/AdCatalog.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "src/services/MgrLanguage.h"

namespace ft {

namespace {

using nlohmann::json;

// Reads one object's fields into a record. A missing key keeps the record's default;
// a present key of the wrong type stops the whole reading with the field's path.
class Fields {
 public:
  // Keeps references to the object and to the error string, so both must outlive the reader; only
  // the path prefix is its own copy.
  Fields(const json& obj, std::string where, std::string& error) : obj_(obj), where_(std::move(where)), error_(error) {}

  // An empty error string means success, which is why the string must be cleared before the first
  // reader is built on it.
  bool ok() const { return error_.empty(); }

  // The range is tested as long long before narrowing, so 3000000000 is refused instead of
  // wrapping to a negative int. A number written as 3.0 is refused too, as is null.
  void Int(const char* key, int& out) {
    if (const json* v = Find(key)) {
      if (v->is_number_integer() && v->get<long long>() >= INT32_MIN && v->get<long long>() <= INT32_MAX)
        out = v->get<int>();
      else
        Fail(key, "a 32-bit integer", *v);
    }
  }
  void Bool(const char* key, bool& out) {
    if (const json* v = Find(key)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        Fail(key, "true or false", *v);
    }
  }
  // An explicit null empties the text, while a missing key leaves the default in place.
  void Text(const char* key, std::string& out) {
    if (const json* v = Find(key)) {
      if (v->is_string())
        out = v->get<std::string>();
      else if (v->is_null())
        out.clear();
      else
        Fail(key, "a text", *v);
    }
  }
  // Null counts as missing here and leaves the list as it was; an array, even an empty one,
  // replaces it. A wrong element ends the loop with the earlier ones already stored, which does no
  // harm because the catalogue readers then return nothing.
  void Ints(const char* key, std::vector<int>& out) {
    const json* v = Find(key);
    if (!v) return;
    if (v->is_null()) return;
    if (!v->is_array()) return Fail(key, "an array of integers", *v);
    out.clear();
    for (std::size_t i = 0; i < v->size() && ok(); ++i) {
      const json& e = (*v)[i];
      if (e.is_number_integer() && e.get<long long>() >= INT32_MIN && e.get<long long>() <= INT32_MAX)
        out.push_back(e.get<int>());
      else
        Fail((std::string(key) + "[" + std::to_string(i) + "]").c_str(), "an integer", e);
    }
  }
  // The nested reader extends the path, so a wrong red value in the background colour is reported
  // as "AdConfig.json: BGColor.r: expected a 32-bit integer, got string".
  void Colour(const char* key, AdColor& out) {
    const json* v = Find(key);
    if (!v || v->is_null()) return;
    if (!v->is_object()) return Fail(key, "a colour object", *v);
    Fields c(*v, where_ + key + ".", error_);
    c.Int("r", out.r);
    c.Int("g", out.g);
    c.Int("b", out.b);
    c.Int("a", out.a);
  }
  template <class T, class ReadOne>
  void Records(const char* key, std::vector<T>& out, ReadOne readOne) {
    // Each element gets a fresh record and its own path, such as "ADItemMessages[2].AppID" for the
    // third one. readOne returns nothing: a failure inside it shows through the shared error
    // string, and the ok() test in the loop condition ends the loop before the next element.
    const json* v = Find(key);
    if (!v || v->is_null()) return;
    if (!v->is_array()) return Fail(key, "an array of objects", *v);
    out.clear();
    for (std::size_t i = 0; i < v->size() && ok(); ++i) {
      std::string at = std::string(key) + "[" + std::to_string(i) + "]";
      const json& e = (*v)[i];
      if (!e.is_object()) return Fail(at.c_str(), "an object", e);
      T record;
      Fields f(e, where_ + at + ".", error_);
      readOne(f, record);
      out.push_back(std::move(record));
    }
  }

 private:
  // After a failure every lookup finds nothing, so all later reads do nothing. That lets callers
  // list their fields one after another and test ok() once at the end.
  const json* Find(const char* key) const {
    if (!ok()) return nullptr;
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
  }
  void Fail(const char* key, const char* expected, const json& got) {
    // Keeps the first failure only; a later one must not hide the field that stopped the reading.
    if (ok()) error_ = where_ + key + ": expected " + expected + ", got " + got.type_name();
  }

  const json& obj_;
  std::string where_;
  std::string& error_;
};

// Gives back a JSON object or nothing with the error set. The size is tested before parsing, so an
// oversized text costs no parsing work; exactly 1048576 bytes is still accepted.
std::optional<json> ParseObject(const std::string& text, const char* file, std::string& error) {
  if (text.size() > kMaxCatalogueBytes) {
    error = std::string(file) + ": " + std::to_string(text.size()) + " bytes, more than the " +
            std::to_string(kMaxCatalogueBytes) + " a catalogue may have";
    return std::nullopt;
  }
  // The last argument turns exceptions off: bad input comes back as a discarded value, tested
  // below, instead of a throw.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = std::string(file) + ": not JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = std::string(file) + ": expected an object, got " + doc.type_name();
    return std::nullopt;
  }
  return doc;
}

// No field is required. An item without "AppID" is accepted and keeps the id 0, and an unknown key
// is ignored.
void ReadItem(Fields& f, AdItemMessage& it) {
  f.Int("AppID", it.AppID);
  f.Int("SortID", it.SortID);
  f.Int("Version", it.Version);
  f.Bool("RandomAd", it.RandomAd);
  f.Bool("RandomAdPoster", it.RandomAdPoster);
  f.Text("IconChineseName", it.IconChineseName);
  f.Text("IconEnglishName", it.IconEnglishName);
  f.Text("AppleAdd", it.AppleAdd);
  f.Text("GoogleAdd", it.GoogleAdd);
  f.Text("AmazonAdd", it.AmazonAdd);
  f.Text("HuaWeiAdd", it.HuaWeiAdd);
  f.Text("OthersAdd", it.OthersAdd);
  f.Text("TitleButtonTexNameEn", it.TitleButtonTexNameEn);
  f.Text("TitleButtonTexNameCn", it.TitleButtonTexNameCn);
  f.Text("BigAdTexName", it.BigAdTexName);
  f.Text("IconAdTexName", it.IconAdTexName);
  f.Int("BigAdTexHeightEn", it.BigAdTexHeightEn);
  f.Int("BigAdTexHeightCn", it.BigAdTexHeightCn);
  f.Int("IconAdTexHeightEn", it.IconAdTexHeightEn);
  f.Int("IconAdTexHeightCn", it.IconAdTexHeightCn);
}

void ReadUnit(Fields& f, AdUnitMessage& u) {
  f.Int("AppID", u.AppID);
  f.Int("SortID", u.SortID);
  f.Int("Version", u.Version);
  f.Text("ChineseName", u.ChineseName);
  f.Text("EnglishName", u.EnglishName);
  f.Text("AppleAdd", u.AppleAdd);
  f.Text("GoogleAdd", u.GoogleAdd);
  f.Text("AmazonAdd", u.AmazonAdd);
  f.Text("HuaWeiAdd", u.HuaWeiAdd);
  f.Text("iconName", u.iconName);
  f.Ints("GoogleSmartAdList", u.GoogleSmartAdList);
  f.Ints("GoogleFixedAdList", u.GoogleFixedAdList);
  f.Ints("AmazonSmartAdList", u.AmazonSmartAdList);
  f.Ints("AmazonFixedAdList", u.AmazonFixedAdList);
  f.Ints("HuaWeiSmartAdList", u.HuaWeiSmartAdList);
  f.Ints("HuaWeiFixedAdList", u.HuaWeiFixedAdList);
  f.Ints("AppleSmartAdList", u.AppleSmartAdList);
  f.Ints("AppleFixedAdList", u.AppleFixedAdList);
}

// The size must be at least 1, since an empty list would give an upper bound of -1. Both callers
// test for an empty list first.
int RandomIndex(std::size_t size) { return eng::Random::Range(0, int(size) - 1); }

}  // namespace

std::optional<AdMessage> ReadAdMessage(const std::string& text, std::string& error) {
  // Text left over from an earlier call would make Fields skip every field and the reading fail.
  error.clear();
  auto doc = ParseObject(text, "AdConfig.json", error);
  if (!doc) return std::nullopt;
  AdMessage m;
  Fields f(*doc, "AdConfig.json: ", error);
  f.Int("Type", m.Type);
  f.Colour("BGColor", m.BGColor);
  f.Int("PosterNum", m.PosterNum);
  f.Int("AppMaxNum", m.AppMaxNum);
  f.Int("GoogleMaxNum", m.GoogleMaxNum);
  f.Int("AmazonMaxNum", m.AmazonMaxNum);
  f.Int("HuaWeiMaxNum", m.HuaWeiMaxNum);
  f.Int("OthersMaxNum", m.OthersMaxNum);
  f.Ints("PosterList", m.PosterList);
  f.Ints("GoogleList", m.GoogleList);
  f.Ints("AmazonList", m.AmazonList);
  f.Ints("HuaWeiList", m.HuaWeiList);
  f.Ints("AppleList", m.AppleList);
  f.Ints("OthersList", m.OthersList);
  f.Records("ADItemMessages", m.ADItemMessages, ReadItem);
  // One test covers all the reads above. The partly filled record is dropped, so a caller gets a
  // complete reading or nothing.
  if (!f.ok()) return std::nullopt;
  return m;
}

// Works as ReadAdMessage does, with the error cleared first and a single test at the end, but its
// records are units that carry a fixed and a smart list per store family.
std::optional<AiAdMessage> ReadAiAdMessage(const std::string& text, std::string& error) {
  error.clear();
  auto doc = ParseObject(text, "AdTopConfig.json", error);
  if (!doc) return std::nullopt;
  AiAdMessage m;
  Fields f(*doc, "AdTopConfig.json: ", error);
  f.Int("Type", m.Type);
  f.Colour("BGColor", m.BGColor);
  f.Int("MaxNum", m.MaxNum);
  f.Bool("_GeneralMode", m._GeneralMode);
  f.Int("_GeneralAdType", m._GeneralAdType);
  f.Ints("_GeneralFixedAdList", m._GeneralFixedAdList);
  f.Ints("_GeneralSmartAdList", m._GeneralSmartAdList);
  f.Records("ADUnitMessages", m.ADUnitMessages, ReadUnit);
  if (!f.ok()) return std::nullopt;
  return m;
}

// The free and paid channels of a store share one family, so they share its lists and addresses. A
// channel without a case here ends as None, for which the lookups below give empty results or 0.
ChannelFamily FamilyOf(StoreChannel channel) {
  switch (channel) {
    case StoreChannel::GoogleFree:
    case StoreChannel::GooglePaid: return ChannelFamily::Google;
    case StoreChannel::AmazonFree:
    case StoreChannel::AmazonPaid: return ChannelFamily::Amazon;
    case StoreChannel::HuaWeiFree:
    case StoreChannel::HuaWeiPaid: return ChannelFamily::HuaWei;
    case StoreChannel::ApplePay: return ChannelFamily::Apple;
  }
  return ChannelFamily::None;
}

bool IsChineseLanguage() {
  MgrLanguage* language = App::GetLanguage("the promotion");
  // Without the language service the answer is false, so captions fall back to English.
  return language && language->GetLanguageType() == LanguageType::Chinese;
}

ChannelFamily CurrentFamily() {
  App* app = App::Instance();
  return app ? FamilyOf(app->_ExportType) : ChannelFamily::None;
}

int CurrentAppID() {
  App* app = App::Instance();
  return app ? app->_AppID : 0;
}

namespace {
// The lookups return references, so their "nothing" results need objects that live as long as the
// program; a temporary would be gone before the caller read it.
const std::string kNone;
const std::vector<int> kNoList;
}  // namespace

// The result is empty when the family is None or the catalogue gave no address; OpenStorePage
// ignores an empty address. OthersAdd is not chosen for any family.
const std::string& StoreAddress(const AdItemMessage& item, ChannelFamily family) {
  switch (family) {
    case ChannelFamily::Google: return item.GoogleAdd;
    case ChannelFamily::Amazon: return item.AmazonAdd;
    case ChannelFamily::HuaWei: return item.HuaWeiAdd;
    case ChannelFamily::Apple: return item.AppleAdd;
    case ChannelFamily::None: break;
  }
  return kNone;
}

const std::string& StoreAddress(const AdUnitMessage& unit, ChannelFamily family) {
  switch (family) {
    case ChannelFamily::Google: return unit.GoogleAdd;
    case ChannelFamily::Amazon: return unit.AmazonAdd;
    case ChannelFamily::HuaWei: return unit.HuaWeiAdd;
    case ChannelFamily::Apple: return unit.AppleAdd;
    case ChannelFamily::None: break;
  }
  return kNone;
}

const std::vector<int>& IconList(const AdMessage& m, ChannelFamily family) {
  switch (family) {
    case ChannelFamily::Google: return m.GoogleList;
    case ChannelFamily::Amazon: return m.AmazonList;
    case ChannelFamily::HuaWei: return m.HuaWeiList;
    case ChannelFamily::Apple: return m.AppleList;
    case ChannelFamily::None: break;
  }
  return kNoList;
}

// Apple's limit is kept in AppMaxNum, unlike the other families, whose fields carry their own
// name.
int IconMaxNum(const AdMessage& m, ChannelFamily family) {
  switch (family) {
    case ChannelFamily::Google: return m.GoogleMaxNum;
    case ChannelFamily::Amazon: return m.AmazonMaxNum;
    case ChannelFamily::HuaWei: return m.HuaWeiMaxNum;
    case ChannelFamily::Apple: return m.AppMaxNum;
    case ChannelFamily::None: break;
  }
  return 0;
}

// For Amazon with `fixed` false this gives AmazonSmartAdList. The reference points into `u` and
// must not be used after the unit is gone.
const std::vector<int>& UnitList(const AdUnitMessage& u, ChannelFamily family, bool fixed) {
  switch (family) {
    case ChannelFamily::Google: return fixed ? u.GoogleFixedAdList : u.GoogleSmartAdList;
    case ChannelFamily::Amazon: return fixed ? u.AmazonFixedAdList : u.AmazonSmartAdList;
    case ChannelFamily::HuaWei: return fixed ? u.HuaWeiFixedAdList : u.HuaWeiSmartAdList;
    case ChannelFamily::Apple: return fixed ? u.AppleFixedAdList : u.AppleSmartAdList;
    case ChannelFamily::None: break;
  }
  return kNoList;
}

// Length and control characters are tested on the whole name, which also goes into the request
// address; the other tests look at the saved name, which becomes the file name. So a "/" after
// "?t=" is accepted, while one before it is refused.
std::string RefusePictureName(const std::string& name) {
  if (name.empty()) return "the name is empty";
  if (name.size() > 200) return "the name is longer than 200 bytes";
  // Read as unsigned, bytes of 0x80 and above, as in UTF-8 Chinese names, are not taken for
  // control characters.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return "the name holds a control character";
  std::string saved = SavedPictureName(name);
  // A name such as "?t=5" is not empty itself but leaves nothing to save under.
  if (saved.empty()) return "the name is empty";
  if (saved.find('/') != std::string::npos || saved.find('\\') != std::string::npos)
    return "the name holds a path separator";
  // Refused anywhere in the name, so "a..b.png" fails too.
  if (saved.find("..") != std::string::npos) return "the name holds \"..\"";
  if (saved.front() == '.') return "the name starts with a dot";
  if (saved.find(':') != std::string::npos) return "the name is a drive or an address";
  return "";
}

std::string SavedPictureName(const std::string& name) {
  if (name.find("?t=") == std::string::npos) return name;
  // The cut is at the first "?", not at "?t=": "a.png?v=2?t=5" gives "a.png", while "a.png?v=2"
  // has no "?t=" and stays whole.
  return name.substr(0, name.find('?'));
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
  namespace fs = std::filesystem;
  fs::path target(path);
  // The temporary file lies in the target's own folder, because a rename cannot cross file
  // systems. For "a.png" in process 42 it is ".a.png.part42"; the process id keeps two running
  // processes from writing to the same one. The folder must already exist, as nothing here creates
  // it.
  fs::path temp = target.parent_path() / ("." + target.filename().string() + ".part" + std::to_string(::getpid()));
  {
    // The inner block closes the stream before the rename below, so the file is complete when it
    // takes the real name.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Pushes out the buffered bytes, so that a full disk shows in the test below and not only in
    // the destructor, where it would go unnoticed.
    out.flush();
    if (!out) {
      error = "cannot write " + temp.string();
      out.close();
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    // The message is built before the clean-up, because remove() overwrites `ec`.
    error = "cannot replace " + target.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

// With {1, 2, 3, 4} and index 2 drawn, one round gives {3, 1, 2, 4}. Rounds draw independently, so
// the same entry can come up twice. Length and contents stay the same, and a count of 0 or less
// changes nothing.
void ShuffleToFront(std::vector<int>& list, int times) {
  if (list.empty()) return;
  for (int i = 0; i < times; ++i) {
    int k = RandomIndex(list.size());
    int v = list[k];
    list.erase(list.begin() + k);
    list.insert(list.begin(), v);
  }
}

// Five entries with `max` 3 lose two, and the rest keep their order. A negative `max` counts as 0
// and empties the list.
void TrimAtRandom(std::vector<int>& list, int max) {
  while (!list.empty() && int(list.size()) > std::max(max, 0)) list.erase(list.begin() + RandomIndex(list.size()));
}

void RemoveId(std::vector<int>& list, int id) { std::erase(list, id); }

}  // namespace ft
