#pragma once
// Where the program reads its content: the folder given on the command line, the
// installed share folder beside the program, or the build tree it was built in.
#include <string>

namespace eng {

struct ContentPaths {
  std::string content;    // scenes, templates, art (the source's content/ folder)
  std::string generated;  // what the build makes: clips, bundles
};

/// `contentOption` is --content ("" when not given); `programPath` the running binary.
/// An installed program (PREFIX/bin/firetruck) reads PREFIX/share/firetruck; a program
/// in its build tree reads the tree it was built from.
ContentPaths FindContent(const std::string& contentOption, const std::string& programPath);

/// The running binary's path ("" when the system does not say).
std::string RunningProgramPath();

}  // namespace eng
