#pragma once
// One of several clip names, chosen uniformly (horns, jump sounds).
#include <string>
#include <vector>

namespace ft {

/// "" for an empty list.
std::string PickOne(const std::vector<std::string>& names);

}  // namespace ft
