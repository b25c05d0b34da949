-- A settings.xml without an encryption key: one report over the first screen
-- (the player store cannot open, so "Create" keeps nobody).
WaitFrames(3)
local log = DialogLog()
assert(#log == 1, "expected one report, got " .. #log)
assert(log[1].title == "#settings.xml", "title " .. tostring(log[1].title))
assert(log[1].body:find('The setting "encryptionkey" is empty', 1, true), log[1].body)
CreateNewUser("Tester")
assert(GetNumUsers() == 0, "a player was kept after all")
TestExit(0)
