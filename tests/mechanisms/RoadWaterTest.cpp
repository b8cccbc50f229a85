#include "tests/mechanisms/MechanismFixture.h"
