#pragma once
// For the source files that describe fields (a component's or a field struct's Describe):
// the field reader and, with it, the JSON library. Headers declare Describe and leave
// its body to the .cpp, so the rest of the program compiles without either.
#include "engine/core/FieldCodec.h"
