// The matcher follows Lua 5.1's string library (lstrlib.c, MIT licence) step
// for step; what differs is the step count that asks the time watch and the
// bound on nesting.
#include "platform/lua_patterns.h"

#include <cctype>
#include <cstring>

#include "platform/lua_watch.h"

namespace engine {

namespace {

constexpr char kEsc = '%';
constexpr const char* kSpecials = "^$*+?.([%-";
constexpr int kMaxCaptures = 32;
// These marks stand in a capture's len field in place of a length. Real lengths are zero or more,
// so neither mark can be mistaken for one.
constexpr ptrdiff_t kCapUnfinished = -1;
constexpr ptrdiff_t kCapPosition = -2;
// Matching steps between two asks of the watch.
constexpr unsigned kStepsPerAsk = 1u << 16;
// Recursion of the matcher (one level per pattern item in the worst case).
constexpr int kMaxDepth = 200;

// The ctype functions need a value in the unsigned char range, and set ranges compare by byte
// value: byte 0xE9 must count as 233, not as a negative number where char is signed.
inline int uchar(char c) { return static_cast<unsigned char>(c); }

// State of one search, shared by the whole recursion. Entries of capture below level are in use. A
// function that changes level or a capture and then fails to match must put it back, because its
// caller goes on to try another alternative with the same state.
struct MatchState {
  const char* srcInit;
  const char* srcEnd;
  lua_State* L;
  int level;
  int depth;
  unsigned steps;
  struct {
    const char* init;
    ptrdiff_t len;
  } capture[kMaxCaptures];
};

const char* Match(MatchState* ms, const char* s, const char* p);

// Turns the digit of a back-reference into an index, so '1' gives 0. The capture must exist and be
// closed already: \"(a%1)\" raises the error, as capture 1 is still open when %1 is reached.
int CheckCapture(MatchState* ms, int l) {
  l -= '1';
  if (l < 0 || l >= ms->level || ms->capture[l].len == kCapUnfinished)
    return luaL_error(ms->L, "invalid capture index");
  return l;
}

// Searches from the newest capture down, so that a ')' closes the innermost one still open.
int CaptureToClose(MatchState* ms) {
  int level = ms->level;
  for (level--; level >= 0; level--)
    if (ms->capture[level].len == kCapUnfinished) return level;
  return luaL_error(ms->L, "invalid pattern capture");
}

// Returns the place just after one single-character item, which is where a repeat sign would
// stand. luaL_error does not return, so the code after each check can rely on it.
const char* ClassEnd(MatchState* ms, const char* p) {
  switch (*p++) {
    case kEsc:
      if (*p == '\0') luaL_error(ms->L, "malformed pattern (ends with '%%')");
      return p + 1;
    case '[':
      if (*p == '^') p++;
      // The test for ']' comes after the first character has been passed, so a ']' right after '['
      // or '[^' is a member of the set: \"[]a]\" holds ']' and 'a'.
      do {
        if (*p == '\0') luaL_error(ms->L, "malformed pattern (missing ']')");
        if (*(p++) == kEsc && *p != '\0') p++;
      } while (*p != ']');
      return p + 1;
    default:
      return p;
  }
}

int MatchClass(int c, int cl) {
  int res;
  switch (std::tolower(cl)) {
    case 'a': res = std::isalpha(c); break;
    case 'c': res = std::iscntrl(c); break;
    case 'd': res = std::isdigit(c); break;
    case 'l': res = std::islower(c); break;
    case 'p': res = std::ispunct(c); break;
    case 's': res = std::isspace(c); break;
    case 'u': res = std::isupper(c); break;
    case 'w': res = std::isalnum(c); break;
    case 'x': res = std::isxdigit(c); break;
    case 'z': res = (c == 0); break;
    // Any other character after '%' stands for itself, so \"%.\" matches a plain dot.
    default: return cl == c;
  }
  // An upper-case class letter is the complement of the lower-case one: %D matches whatever %d
  // does not.
  if (std::isupper(cl)) res = !res;
  return res;
}

// p is at the '[' and ec at the closing ']'. sig is the answer for a character found in the set,
// and turns to 0 for a '[^' set.
int MatchBracketClass(int c, const char* p, const char* ec) {
  int sig = 1;
  if (*(p + 1) == '^') {
    sig = 0;
    p++;
  }
  while (++p < ec) {
    if (*p == kEsc) {
      p++;
      if (MatchClass(c, uchar(*p))) return sig;
    } else if (*(p + 1) == '-' && p + 2 < ec) {
      // A '-' makes a range only with a character after it inside the set. In \"[a-z]\" p moves on
      // to 'z' and the bounds are read from p - 2 and p; in \"[a-]\" the '-' is an ordinary
      // member.
      p += 2;
      if (uchar(*(p - 2)) <= c && c <= uchar(*p)) return sig;
    } else if (uchar(*p) == c) {
      return sig;
    }
  }
  return !sig;
}

int SingleMatch(int c, const char* p, const char* ep) {
  switch (*p) {
    case '.': return 1;
    case kEsc: return MatchClass(c, uchar(*(p + 1)));
    case '[': return MatchBracketClass(c, p, ep - 1);
    default: return uchar(*p) == c;
  }
}

// p is at the two delimiters after %b. For \"(a(b)c)d\" with %b() the count goes 1, 2, 1, 0, and
// the result points at 'd'.
const char* MatchBalance(MatchState* ms, const char* s, const char* p) {
  if (*p == 0 || *(p + 1) == 0) luaL_error(ms->L, "unbalanced pattern");
  if (s >= ms->srcEnd || *s != *p) return nullptr;
  const int b = *p;
  const int e = *(p + 1);
  int cont = 1;
  while (++s < ms->srcEnd) {
    // The closing delimiter is tested first, so that with two equal delimiters the next one closes
    // the match instead of nesting deeper.
    if (*s == e) {
      if (--cont == 0) return s + 1;
    } else if (*s == b) {
      cont++;
    }
  }
  return nullptr;
}

// Counts the longest run first, then gives back one character at a time until the rest of the
// pattern fits. For \"aaab\" with \"a*ab\", i = 3 leaves only \"b\" and fails, and i = 2 succeeds.
// i = 0 is tried too, which is the match with no repeats.
const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
  ptrdiff_t i = 0;
  while (s + i < ms->srcEnd && SingleMatch(uchar(*(s + i)), p, ep)) i++;
  while (i >= 0) {
    if (const char* res = Match(ms, s + i, ep + 1)) return res;
    i--;
  }
  return nullptr;
}

// The reverse of MaxExpand: the rest of the pattern is tried first, and one more character is
// taken only when that fails.
const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
  for (;;) {
    if (const char* res = Match(ms, s, ep + 1)) return res;
    if (s < ms->srcEnd && SingleMatch(uchar(*s), p, ep))
      s++;
    else
      return nullptr;
  }
}

const char* StartCapture(MatchState* ms, const char* s, const char* p, ptrdiff_t what) {
  const int level = ms->level;
  if (level >= kMaxCaptures) luaL_error(ms->L, "too many captures");
  ms->capture[level].init = s;
  ms->capture[level].len = what;
  ms->level = level + 1;
  const char* res = Match(ms, s, p);
  // Frees the slot again, so that another attempt does not find a capture belonging to the failed
  // one.
  if (!res) ms->level--;
  return res;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p) {
  const int l = CaptureToClose(ms);
  ms->capture[l].len = s - ms->capture[l].init;
  const char* res = Match(ms, s, p);
  // Opens the capture again: after backtracking, the same ')' may be reached at another place and
  // must find it unfinished.
  if (!res) ms->capture[l].len = kCapUnfinished;
  return res;
}

const char* MatchCapture(MatchState* ms, const char* s, int l) {
  l = CheckCapture(ms, l);
  // For a position capture the mark becomes a huge size_t, which fails the length test below, so a
  // back-reference to one does not match and memcmp is not reached.
  const size_t len = static_cast<size_t>(ms->capture[l].len);
  if (static_cast<size_t>(ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0) return s + len;
  return nullptr;
}

const char* DoMatch(MatchState* ms, const char* s, const char* p) {
// Items with one way to continue loop back here instead of calling Match, so a run of plain
// characters adds no depth. Captures and repeats that need to try alternatives do recurse.
init:
  switch (*p) {
    case '(':
      if (*(p + 1) == ')') return StartCapture(ms, s, p + 2, kCapPosition);
      return StartCapture(ms, s, p + 1, kCapUnfinished);
    case ')':
      return EndCapture(ms, s, p + 1);
    case kEsc:
      switch (*(p + 1)) {
        case 'b':
          s = MatchBalance(ms, s, p + 2);
          if (!s) return nullptr;
          p += 4;
          goto init;
        case 'f': {
          p += 2;
          if (*p != '[') luaL_error(ms->L, "missing '[' after '%%f' in pattern");
          const char* ep = ClassEnd(ms, p);
          // The edges of the subject count as a zero character. For \"the cat\" with %f[%a], the
          // place before 't' matches at the very start, since zero is not a letter and 't' is. No
          // character is consumed.
          const char previous = s == ms->srcInit ? '\0' : *(s - 1);
          const char current = s < ms->srcEnd ? *s : '\0';
          if (MatchBracketClass(uchar(previous), p, ep - 1) || !MatchBracketClass(uchar(current), p, ep - 1))
            return nullptr;
          p = ep;
          goto init;
        }
        default:
          if (std::isdigit(uchar(*(p + 1)))) {
            s = MatchCapture(ms, s, uchar(*(p + 1)));
            if (!s) return nullptr;
            p += 2;
            goto init;
          }
          goto dflt;
      }
    // The whole pattern has been used up, so s is the end of the match.
    case '\0':
      return s;
    case '$':
      // A '$' is an anchor only as the last character of the pattern; elsewhere it is matched
      // literally.
      if (*(p + 1) == '\0') return s == ms->srcEnd ? s : nullptr;
      goto dflt;
    default:
    dflt: {
      const char* ep = ClassEnd(ms, p);
      const int m = s < ms->srcEnd && SingleMatch(uchar(*s), p, ep);
      switch (*ep) {
        case '?': {
          // The character is taken first if it fits; if the rest then fails, the item is skipped
          // and s stays where it was.
          if (m)
            if (const char* res = Match(ms, s + 1, ep + 1)) return res;
          p = ep + 1;
          goto init;
        }
        case '*':
          return MaxExpand(ms, s, p, ep);
        case '+':
          // The one required character is already matched by m, so MaxExpand may find zero more.
          return m ? MaxExpand(ms, s + 1, p, ep) : nullptr;
        case '-':
          return MinExpand(ms, s, p, ep);
        default:
          if (!m) return nullptr;
          s++;
          p = ep;
          goto init;
      }
    }
  }
}

const char* Match(MatchState* ms, const char* s, const char* p) {
  // Each recursion passes through here, so a pattern that backtracks for long still reaches the
  // watch, once in every 65536 steps.
  if (++ms->steps % kStepsPerAsk == 0) CheckLuaWatch(ms->L);
  // Bounds the use of the C++ stack. The error leaves depth raised, which does no harm because the
  // search ends with it.
  if (++ms->depth > kMaxDepth) luaL_error(ms->L, "pattern too complex");
  const char* res = DoMatch(ms, s, p);
  ms->depth--;
  return res;
}

// Index 0 without any captures means the whole match, from s to e, so \"%1\" in a replacement
// works for a pattern that has no parentheses.
void PushOneCapture(MatchState* ms, int i, const char* s, const char* e) {
  if (i >= ms->level) {
    if (i == 0)
      lua_pushlstring(ms->L, s, static_cast<size_t>(e - s));
    else
      luaL_error(ms->L, "invalid capture index");
    return;
  }
  const ptrdiff_t l = ms->capture[i].len;
  // Reached by a pattern such as \"(a\", whose end comes before the capture is closed.
  if (l == kCapUnfinished) luaL_error(ms->L, "unfinished capture");
  if (l == kCapPosition)
    lua_pushinteger(ms->L, ms->capture[i].init - ms->srcInit + 1);
  else
    lua_pushlstring(ms->L, ms->capture[i].init, static_cast<size_t>(l));
}

int PushCaptures(MatchState* ms, const char* s, const char* e) {
  // With no captures the whole match is the one result. StrFind passes a null s to suppress this,
  // as it has pushed the two positions already.
  const int levels = (ms->level == 0 && s) ? 1 : ms->level;
  luaL_checkstack(ms->L, levels, "too many captures");
  for (int i = 0; i < levels; i++) PushOneCapture(ms, i, s, e);
  return levels;
}

// Negative positions count from the end: with length 5, -1 becomes 5. One before the start, such
// as -10, becomes 0, which FindAux then moves to the first character.
ptrdiff_t PosRelative(ptrdiff_t pos, size_t len) {
  if (pos < 0) pos += static_cast<ptrdiff_t>(len) + 1;
  return pos >= 0 ? pos : 0;
}

const char* MemFind(const char* s1, size_t l1, const char* s2, size_t l2) {
  if (l2 == 0) return s1;
  if (l2 > l1) return nullptr;
  const char* init;
  // From here l2 is the length after the first character and l1 the number of places where a match
  // can start: lengths 5 and 2 leave 4. memchr finds the first character, memcmp checks the
  // others.
  l2--;
  l1 = l1 - l2;
  while (l1 > 0 && (init = static_cast<const char*>(std::memchr(s1, *s2, l1))) != nullptr) {
    init++;
    if (std::memcmp(init, s2 + 1, l2) == 0) return init - 1;
    l1 -= static_cast<size_t>(init - s1);
    s1 = init;
  }
  return nullptr;
}

void StartState(MatchState& ms, lua_State* L, const char* s, size_t len) {
  ms.L = L;
  ms.srcInit = s;
  ms.srcEnd = s + len;
  ms.level = 0;
  ms.depth = 0;
  // Callers reset level and depth for each start position but not steps, so many short attempts
  // over a long subject add up to an ask as well.
  ms.steps = 0;
}

int FindAux(lua_State* L, bool find) {
  size_t l1, l2;
  const char* s = luaL_checklstring(L, 1, &l1);
  const char* p = luaL_checklstring(L, 2, &l2);
  ptrdiff_t init = PosRelative(luaL_optinteger(L, 3, 1), l1) - 1;
  if (init < 0)
    init = 0;
  else if (static_cast<size_t>(init) > l1)
    init = static_cast<ptrdiff_t>(l1);
  // A plain search is enough when the caller asks for one or the pattern holds no special
  // character.
  if (find && (lua_toboolean(L, 4) || std::strpbrk(p, kSpecials) == nullptr)) {
    if (const char* s2 = MemFind(s + init, l1 - static_cast<size_t>(init), p, l2)) {
      lua_pushinteger(L, s2 - s + 1);
      lua_pushinteger(L, s2 - s + static_cast<ptrdiff_t>(l2));
      return 2;
    }
  } else {
    MatchState ms;
    const bool anchor = *p == '^';
    if (anchor) p++;
    const char* s1 = s + init;
    StartState(ms, L, s, l1);
    do {
      ms.level = 0;
      ms.depth = 0;
      if (const char* res = Match(&ms, s1, p)) {
        if (find) {
          lua_pushinteger(L, s1 - s + 1);
          // The offset just past the match equals the 1-based position of its last character:
          // \"l+\" in \"hello\" ends at offset 4, and find returns 3 and 4.
          lua_pushinteger(L, res - s);
          return PushCaptures(&ms, nullptr, nullptr) + 2;
        }
        return PushCaptures(&ms, s1, res);
      }
    } while (s1++ < ms.srcEnd && !anchor);
  }
  lua_pushnil(L);
  return 1;
}

int StrFind(lua_State* L) { return FindAux(L, true); }
int StrMatch(lua_State* L) { return FindAux(L, false); }

// The iterator keeps subject, pattern and next offset as upvalues. A leading '^' gets no special
// handling here and is matched literally.
int GmatchAux(lua_State* L) {
  MatchState ms;
  size_t ls;
  const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
  const char* p = lua_tostring(L, lua_upvalueindex(2));
  StartState(ms, L, s, ls);
  for (const char* src = s + static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(3))); src <= ms.srcEnd; src++) {
    ms.level = 0;
    ms.depth = 0;
    if (const char* e = Match(&ms, src, p)) {
      lua_Integer next = e - s;
      // Without this step an empty match would be found at the same place forever. After one at
      // the very end the offset lies past srcEnd, so the next call returns nothing and the loop
      // stops.
      if (e == src) next++;  // an empty match goes on one place
      lua_pushinteger(L, next);
      lua_replace(L, lua_upvalueindex(3));
      return PushCaptures(&ms, src, e);
    }
  }
  return 0;
}

int StrGmatch(lua_State* L) {
  // Checking here reports a bad argument at the gmatch call, and turns numbers into strings before
  // they become upvalues.
  luaL_checkstring(L, 1);
  luaL_checkstring(L, 2);
  lua_settop(L, 2);
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, GmatchAux, 3);
  return 1;
}

// Expands the replacement text: %0 is the whole match, %1 to %9 are captures, and '%' before a
// non-digit gives that character.
void AddS(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
  size_t l;
  const char* news = lua_tolstring(ms->L, 3, &l);
  for (size_t i = 0; i < l; i++) {
    if (news[i] != kEsc) {
      luaL_addchar(b, news[i]);
      continue;
    }
    i++;
    if (!std::isdigit(uchar(news[i]))) {
      luaL_addchar(b, news[i]);
    } else if (news[i] == '0') {
      luaL_addlstring(b, s, static_cast<size_t>(e - s));
    } else {
      PushOneCapture(ms, news[i] - '1', s, e);
      luaL_addvalue(b);
    }
  }
}

void AddValue(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
  lua_State* L = ms->L;
  switch (lua_type(L, 3)) {
    case LUA_TNUMBER:
    case LUA_TSTRING:
      AddS(ms, b, s, e);
      return;
    case LUA_TFUNCTION: {
      lua_pushvalue(L, 3);
      const int n = PushCaptures(ms, s, e);
      lua_call(L, n, 1);
      break;
    }
    case LUA_TTABLE:
      // The table is looked up by the first capture, or by the whole match if there are none.
      PushOneCapture(ms, 0, s, e);
      lua_gettable(L, 3);
      break;
    default:
      break;
  }
  // A nil or false result keeps the matched text unchanged. It still counts as a replacement,
  // since n was raised before the call.
  if (!lua_toboolean(L, -1)) {
    lua_pop(L, 1);
    lua_pushlstring(L, s, static_cast<size_t>(e - s));
  } else if (!lua_isstring(L, -1)) {
    luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
  }
  luaL_addvalue(b);
}

int StrGsub(lua_State* L) {
  size_t srcl;
  const char* src = luaL_checklstring(L, 1, &srcl);
  const char* p = luaL_checkstring(L, 2);
  const int tr = lua_type(L, 3);
  // The default limit is the most matches there can be: \"ab\" with \"x*\" matches empty at 3
  // places, the end included.
  const lua_Integer maxS = luaL_optinteger(L, 4, static_cast<lua_Integer>(srcl) + 1);
  const bool anchor = *p == '^';
  if (anchor) p++;
  luaL_argcheck(L, tr == LUA_TNUMBER || tr == LUA_TSTRING || tr == LUA_TFUNCTION || tr == LUA_TTABLE, 3,
                "string/function/table expected");
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  MatchState ms;
  StartState(ms, L, src, srcl);
  lua_Integer n = 0;
  while (n < maxS) {
    ms.level = 0;
    ms.depth = 0;
    const char* e = Match(&ms, src, p);
    if (e) {
      n++;
      AddValue(&ms, &b, src, e);
    }
    // A match that consumed text moves src past it. After an empty match or none, one character is
    // copied through, so the loop advances; \"ab\" with \"x*\" and \"-\" gives \"-a-b-\".
    if (e && e > src)
      src = e;
    else if (src < ms.srcEnd)
      luaL_addchar(&b, *src++);
    else
      break;
    if (anchor) break;
  }
  luaL_addlstring(&b, src, static_cast<size_t>(ms.srcEnd - src));
  luaL_pushresult(&b);
  lua_pushinteger(L, n);
  return 2;
}

}  // namespace

// Replaces the functions in the global string table, so the string library must be opened first;
// without that table nothing happens. The Lua stack is left as it was found.
void InstallWatchedPatterns(lua_State* L) {
  lua_getglobal(L, LUA_STRLIBNAME);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  const luaL_Reg fns[] = {{"find", StrFind}, {"match", StrMatch}, {"gmatch", StrGmatch}, {"gsub", StrGsub}};
  // The name gfind is replaced only if the library already has it, so no new name appears for
  // scripts.
  lua_getfield(L, -1, "gfind");
  const bool hasGfind = !lua_isnil(L, -1);
  lua_pop(L, 1);
  if (hasGfind) {
    lua_pushcfunction(L, StrGmatch);
    lua_setfield(L, -2, "gfind");
  }
  for (const luaL_Reg& f : fns) {
    lua_pushcfunction(L, f.func);
    lua_setfield(L, -2, f.name);
  }
  lua_pop(L, 1);
}

}  // namespace engine
