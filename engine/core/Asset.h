#pragma once
// Loaded content addressed by path below the resource root ("Prefabs/Car",
// "Audios/button_press"). Modules register loaders for the file kinds they know.
#include <memory>
#include <string>

namespace eng {

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

 private:
  std::string name_;
};

using AssetPtr = std::shared_ptr<Asset>;

/// Plain text ("Jsons/…" files, .txt).
class TextAsset : public Asset {
 public:
  std::string text;
};

}  // namespace eng
