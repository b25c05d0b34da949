#pragma once
// tDialogRequest: a popup, survey or yes/no dialog a scene script asked for;
// the scene update turns it into Lua text for the front-end script. Every
// text goes into that Lua text as an escaped string literal, so a quote or a
// line break in a body stays text and never becomes code.
#include <string>

struct tDialogRequest {
  std::string gfx;
  std::string title;
  std::string body;
  std::string yeslabel;
  std::string nolabel;
  bool pause = false;
};

// The text between the quotes of a single-quoted Lua literal.
std::string LuaEscaped(const std::string& text);

// "DisplayDialog { 'scripts/popup.lua', ... };", after "EnterPause(true); " when the
// request pauses. The text only enters the pause: whoever runs it holds the pause
// until the dialog is closed (HoldPause), as several may stand at once.
std::string PopupDialogText(const tDialogRequest& r);
// The same with "scripts/survey.lua", after "EnterPause(); " (no argument).
std::string SurveyDialogText(const tDialogRequest& r);
// The yes/no dialog, whose buttons set the game variable "Result_DoYesNo" (1 yes, 2 no);
// after "EnterPause(true); " when it pauses.
std::string YesNoDialogText(const tDialogRequest& r);
