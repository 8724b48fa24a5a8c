// Objects of static storage with a destructor, planted for Program.DestroysNothingAtExit's own
// check: built with the program's flags, the script must find where both are made.
#include <string>

std::string planted = "a global whose destructor runs at exit, long enough to own memory";

int main() {
  static const std::string inMain = "a static in a function, destroyed at exit as well";
  return static_cast<int>(planted.size() + inMain.size()) == 0;
}
