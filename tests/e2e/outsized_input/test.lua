-- Outsized input from scripts costs a bounded amount: a player name of a million
-- characters is kept as the name box would keep it (20 characters) and the
-- menus showing it come up at once; a line of a million characters is spoken
-- without stopping the game. A DeleteUser without an index deletes nobody.
local D = RequireHelper("demo_play")
local function quick(what, since)
  local spent = os.clock() - since
  assert(spent < 3, what .. " took " .. spent .. " s of processor time")
end
assert(WaitUntil(function() return TopModalName() == "chooseplayer" end, 50), "no player chooser")

CreateNewUser("First")
local t = os.clock()
CreateNewUser(string.rep("N", 1000000))
assert(GetNumUsers() == 2, "players: " .. GetNumUsers())
assert(IsNameInUse(string.rep("N", 20)), "the long name is not kept as its first 20 characters")
for _, call in ipairs({ function() DeleteUser() end, function() DeleteUser(nil) end }) do
  call()
  assert(GetNumUsers() == 2, "a DeleteUser without an index deleted a player")
end
-- The chooser lists the long-named player, and the main menu greets them.
SetPlayerChoices()
WaitFrames(3)
assert(FindWindow("name1").text == string.rep("N", 20), "the chooser shows " .. tostring(FindWindow("name1").text))
D.click("ok")
assert(WaitUntil(function() return TopModalName() == "mainmenu" end, 50), "no main menu")
WaitFrames(3)
quick("the long name", t)

Click(D.centre(FindWindow("play")))
assert(WaitUntil(function() return TopModalName() == "gamescreen" and D.sceneIs("beach") end, 100), "the beach did not open")
WaitFrames(3)
t = os.clock()
SceneEval("scene.GARVO:SayRaw(string.rep('W', 1000000), 50)")
WaitFrames(5)
SceneEval("scene.GARVO:SayRaw(string.rep('W ', 500000), 50)")
WaitFrames(5)
quick("the long lines", t)
assert(#DialogLog() == 0, "no error was reported")
TestExit(0)
