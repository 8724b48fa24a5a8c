#pragma once

#include "platform/graphics/Color.h"

// What each system colour stands for before an application has read the desktop's colours: a
// light grey face and black text. Every test that resolves or stores one without a desktop
// expects these.
namespace testsupport {

struct SystemColourBeforeTheStart {
  TColor role;
  TColor resolved;
};

inline constexpr SystemColourBeforeTheStart kColoursBeforeTheStart[] = {
    {clBtnFace, RGB(240, 240, 240)},
    {clWindowText, RGB(0, 0, 0)},
};

}  // namespace testsupport
