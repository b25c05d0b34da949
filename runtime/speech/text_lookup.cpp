// Texts by label: the scene's own table or the engine's global one. Table
// texts write a line break as a backslash and "n".
#include "framework/lua_state.h"
#include "platform/lua_values.h"
#include "platform/platform.h"
#include "platform/string_table.h"
#include "runtime/scene/scene.h"

namespace {

constexpr int kMaxFormatArgs = 5;

// The label on the Lua stack: only a string or a number names one.
bool IsLabel(zuLuaState& L, int idx) {
  int t = lua_type(L.GetState(), idx);
  return t == LUA_TSTRING || t == LUA_TNUMBER;
}

}  // namespace

std::string ExpandNewlines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string tScene::LookupString(const std::string& label) const { return ExpandNewlines(strings.GetString(label)); }

std::string tScene::LookupStringOrKey(const std::string& label) const {
  std::string text = LookupString(label);
  return text.empty() && !label.empty() ? label : text;
}

std::string LookupGlobalString(const std::string& label) {
  engine::TPlatform* platform = engine::TPlatform::GetInstance();
  engine::TStringTable* table = platform ? platform->GetStringTable() : nullptr;
  return ExpandNewlines(table ? table->GetString(label) : engine::TStringTable::MissingText(label));
}

int tScene::GrabSpeechLine(zuLuaState& L) {
  if (!IsLabel(L, -1)) return 0;
  std::string line = LookupString(L.ToString(-1));
  if (line == "#####") line.clear();
  std::string speaker, text = line;
  size_t colon = line.find(':');
  if (colon != std::string::npos && colon > 0) {
    speaker = line.substr(0, colon);
    text = line.substr(colon + 1);
  }
  L.PushString(speaker);
  L.PushString(text);
  return 2;
}

int tScene::GrabString(zuLuaState& L) {
  if (!IsLabel(L, -1)) return 0;
  std::string text = LookupString(L.ToString(-1));
  if (text.empty() || text[0] == '#') return 0;
  L.PushString(text);
  return 1;
}

int tScene::GrabFormattedString(zuLuaState& L) {
  lua_State* S = L.GetState();
  // The parameter list is on top, the label below it.
  const std::string label = IsLabel(L, -2) ? L.ToString(-2) : std::string();
  int n = lua_type(S, -1) == LUA_TTABLE ? static_cast<int>(lua_objlen(S, -1)) : 0;
  if (n > kMaxFormatArgs) return 0;
  std::string args[kMaxFormatArgs];
  for (int i = 0; i < n; ++i) {
    engine::LuaGetIndex(S, -1, i + 1);
    if (IsLabel(L, -1)) args[i] = L.ToString(-1);
    L.Pop(1);
  }
  L.PushString(ExpandNewlines(strings.Lookup(label, n, args)));
  return 1;
}
