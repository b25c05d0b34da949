-- A settings.xml that does not parse: one report over the first screen, naming
-- the file, its line and what is lost (the game cannot keep players).
WaitFrames(3)
local log = DialogLog()
assert(#log == 1, "expected one report, got " .. #log)
assert(log[1].title == "#settings.xml", "title " .. tostring(log[1].title))
assert(log[1].body:find("could not be read (::assets/settings.xml line ", 1, true), log[1].body)
assert(log[1].body:find("players, saved games and options cannot be kept", 1, true), log[1].body)
CreateNewUser("Tester")
assert(GetNumUsers() == 0, "a player was kept after all")
WaitFrames(3)
assert(#DialogLog() == 1, "reported again")
TestExit(0)
