#pragma once
// Links that leave the game and taps that count towards them wait for a grown-up: with
// the root's `_UseKidLock` set, `action` runs only once the parental gate is solved.
#include <functional>
#include <string>

namespace ft {

enum class StoreChannel;

/// Runs `action` now, or after the gate when the build locks links (or when the root is missing).
void WithKidLock(std::function<void()> action);

/// The channel's rating page address (the root's `_RateUrl...` field); "" when it has none.
std::string RateUrlFor(StoreChannel channel);

/// Opens the rating page of the build's channel, through the gate when locked.
void OpenRatePage();

}  // namespace ft
