#pragma once

#include "platform/streaming/ClassRegistry.h"

// The classes a stored definition may name, as ControlClasses describes them, ready to build.
const streaming::ClassRegistry& ControlsRegistry();
