#pragma once
// The readers of outside data, each as a function of raw bytes. libFuzzer drives them in
// the fuzz build; the unit tests replay the inputs kept under fuzz/crashes/<name>/.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ft::fuzz {

using TargetFn = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
  const char* name;
  TargetFn run;
};

/// Every target by name: scene, template, field, physics, controller, bundle, input, cmdline, catalogue.
const std::vector<Target>& Targets();
/// Null when no target has that name.
TargetFn FindTarget(std::string_view name);

}  // namespace ft::fuzz
