-- A scene list that does not compile is told once, over the first screen, with
-- the script's own error; the game still runs, with no scenes to choose.
WaitFrames(3)
local log = DialogLog()
assert(#log == 1, "expected one report, got " .. #log)
assert(log[1].title == "#LoadSceneList", "title " .. tostring(log[1].title))
assert(log[1].body:find("quest/scenelist.lua:2:", 1, true), log[1].body)
assert(log[1].body:find("no scenes", 1, true), log[1].body)
WaitFrames(3)
assert(#DialogLog() == 1, "reported again")
TestExit(0)
