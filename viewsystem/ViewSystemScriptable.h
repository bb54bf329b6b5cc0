#pragma once

#include <array>
#include <string_view>

namespace vs {

// The names of the game's pages and states, as its view save data spells them. A test checks
// them against content/viewsystem/ViewSystemSaveData.json, so the two never drift apart.
struct ViewSystemScriptable {
  struct ViewPages {
    static constexpr std::string_view Welcome_P1 = "Welcome_P1";
    static constexpr std::string_view Loading = "Loading";
    static constexpr std::string_view Play = "Play";
    static constexpr std::string_view MessageBox = "MessageBox";
    static constexpr std::string_view Result_Win = "Result_Win";
    static constexpr std::string_view Welcome_P3 = "Welcome_P3";
    static constexpr std::string_view Welcome_P2 = "Welcome_P2";
    static constexpr std::string_view MessageBubble = "MessageBubble";
    static constexpr std::string_view ResultShow = "ResultShow";
    static constexpr std::string_view Result_Lose = "Result_Lose";
    static constexpr std::string_view Result_WinClick = "Result_WinClick";
    static constexpr std::string_view BlackCover = "BlackCover";

    static constexpr std::array<std::string_view, 12> kAll{
        Welcome_P1, Loading,       Play,       MessageBox,  Result_Win,      Welcome_P3,
        Welcome_P2, MessageBubble, ResultShow, Result_Lose, Result_WinClick, BlackCover};
  };
  struct ViewStates {
    static constexpr std::string_view Welcome = "Welcome";
    static constexpr std::string_view Play = "Play";
    static constexpr std::string_view Result = "Result";

    static constexpr std::array<std::string_view, 3> kAll{Welcome, Play, Result};
  };
};

}  // namespace vs
