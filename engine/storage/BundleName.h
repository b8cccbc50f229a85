#pragma once
// How assets are named on disk as bundles.
#include <string>
#include <string_view>

namespace eng {

/// File-name extension of every bundle in the streaming folder.
inline constexpr std::string_view kBundleExtension = ".bundle";

/// The bundle that holds the template or clip `assetName`: the name URL-escaped
/// (letters, digits and "-", "_", ".", "~" stay; other bytes become %xx with lowercase hex)
/// with every "%" removed. "Lock/NumLockView" -> "Lock2fNumLockView".
std::string BundleNameFor(std::string_view assetName);

}  // namespace eng
