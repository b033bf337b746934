#pragma once
// What the wizard tells the user when the members a script was asked to place
// do not all fit before its last frame (UTF-8).

#include <string>

namespace wizard {

struct FitShortfall {
  int count;       // members asked for
  int fits;        // members that fit
  int neededLast;  // the last frame that would take them all
  int length;      // the project's length now
};

// The project is long enough: the last frame chosen was too early.
std::string moveLastFrameQuestion(const FitShortfall& shortfall);
// The project must become longer.
std::string lengthenQuestion(const FitShortfall& shortfall);
// Longer than any project can be.
std::string tooLongMessage(const FitShortfall& shortfall, int longest);

}  // namespace wizard
