/*
 * Turns a dialog request into one line of Lua that opens the matching dialog, with a pause call in
 * front when asked for. The builders pass the request's texts through Q, which escapes and quotes
 * them; file names and the yes/no handlers are fixed text.
 */
#include "runtime/game/dialog_request.h"

#include "platform/lua_ref.h"

std::string LuaEscaped(const std::string& text) {
  // The engine's literal escapes both quote kinds, so its inside is good
  // between single quotes as well.
  std::string quoted = engine::LuaStringLiteral(text);
  // Cuts off the literal's own two quotes: for empty text the literal is just those quotes, and
  // substr(1, 0) gives an empty string.
  return quoted.substr(1, quoted.size() - 2);
}

namespace {

std::string Q(const std::string& s) { return "'" + LuaEscaped(s) + "'"; }

std::string PictureDialog(const char* file, const tDialogRequest& r) {
  return std::string("DisplayDialog { '") + file + "', popupgfx=" + Q(r.gfx) + ", body=" + Q(r.body) +
         ", title=" + Q(r.title) + " };";
}

}  // namespace

std::string PopupDialogText(const tDialogRequest& r) {
  std::string text = PictureDialog("scripts/popup.lua", r);
  return r.pause ? "EnterPause(true); " + text : text;
}

std::string SurveyDialogText(const tDialogRequest& r) {
  std::string text = PictureDialog("scripts/survey.lua", r);
  return r.pause ? "EnterPause(); " + text : text;
}

std::string YesNoDialogText(const tDialogRequest& r) {
  std::string text = "DisplayDialog { 'scripts/yesno.lua', body=" + Q(r.body) + ", title=" + Q(r.title) +
                     ", yeslabel=" + Q(r.yeslabel) + ", nolabel=" + Q(r.nolabel) +
                     ", yes=function() game:Set(\"Result_DoYesNo\", 1); StartClose(); end"
                     ", no=function() game:Set(\"Result_DoYesNo\", 2); StartClose(); end };";
  return r.pause ? "EnterPause(true); " + text : text;
}
