// A program reaching into a build tool.
#include "tools/simkit/SimKit.h"
