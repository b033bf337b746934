/*
 * Builds the wizard's Japanese shortfall messages, each opening with a shared sentence saying how
 * many of the members fit. The required length is neededLast + 1, so a needed last frame of 99
 * asks for a project of 100 frames.
 */
#include "studio/wizard/fit_messages.h"

namespace wizard {

namespace {

std::string fitPart(const FitShortfall& s) {
  return "メンバー " + std::to_string(s.count) + " 個のうち、置けるのは " + std::to_string(s.fits) +
         " 個です。";
}

}  // namespace

std::string moveLastFrameQuestion(const FitShortfall& s) {
  return fitPart(s) + "すべて置くには終わりのフレームを " + std::to_string(s.neededLast) +
         " にします。そうしますか?";
}

std::string lengthenQuestion(const FitShortfall& s) {
  return fitPart(s) + "すべて置くにはプロジェクトの長さが " + std::to_string(s.neededLast + 1) +
         " フレーム必要です(いまは " + std::to_string(s.length) +
         " フレーム)。プロジェクトを長くしますか?";
}

std::string tooLongMessage(const FitShortfall& s, int longest) {
  return fitPart(s) + "すべて置くにはプロジェクトの長さが " + std::to_string(s.neededLast + 1) +
         " フレーム必要ですが、プロジェクトは " + std::to_string(longest) +
         " フレームまでです。メンバーの数か見せるフレーム数を減らしてください。";
}

}  // namespace wizard
