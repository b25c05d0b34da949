-- Outsized input from scripts costs a bounded amount: a player name of a million
-- characters is kept as the name box would keep it (20 characters) and the
-- menus showing it come up at once; a line of a million characters is spoken
-- in about the time of the longest line shown. A DeleteUser without an index deletes nobody.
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
-- A line past the length shown costs about what a line of that length costs: measured
-- against one in the same run, so a slower build or a busy machine scales both.
local function say(text)
  local since = os.clock()
  SceneEval("scene.GARVO:SayRaw(" .. text .. ", 50)")
  WaitFrames(5)
  return os.clock() - since
end
for _, line in ipairs({ { "'W'", 65536, 1000000 }, { "'W '", 32768, 500000 } }) do
  local shown = say("string.rep(" .. line[1] .. ", " .. line[2] .. ")")
  local long = say("string.rep(" .. line[1] .. ", " .. line[3] .. ")")
  assert(long < 4 * shown + 0.05, "a line of " .. line[3] .. " x " .. line[1] .. " took " .. long ..
    " s of processor time, one of the length shown " .. shown .. " s")
end
assert(#DialogLog() == 0, "no error was reported")
TestExit(0)
