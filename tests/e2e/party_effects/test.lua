-- Party effects as a player sees them: the fountain's spray over the scene
-- until it ends (and the fountain's thread waiting for that), a torch whose
-- effect is broken (no dialog, the game goes on), an effect window over the
-- game screen, and the diary called right and wrong from a scene script.
StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" end, 10), "the game screen opened")
scene:ChainTo("glade")
assert(WaitUntil(function() return game:GetString("fountain") == "running" end, 100), "the fountain started")
WaitFrames(3)

local function near(x, y, r, g, b)
  local pr, pg, pb = PixelAt(x, y)
  return math.abs(pr - r) < 40 and math.abs(pg - g) < 40 and math.abs(pb - b) < 40
end
assert(near(400, 260, 255, 0, 0), "the spray at the fountain's party position")
assert(not near(400, 300, 255, 0, 0), "the offset lifts the spray off the fountain")
assert(near(700, 50, 0, 255, 0), "the effect window's star")

-- The torch's effect never loaded: its wait is over at once.
assert(WaitUntil(function() return game:GetString("torch") ~= "" end, 5), "the torch stopped waiting")
assert(game:GetString("fountain") == "running", "the fountain is still waiting")

-- 600 ms of 16 ms party steps: the fountain wakes some 38 steps later.
assert(WaitUntil(function() return game:GetString("fountain"):find("done") ~= nil end, 200), "the spray ended")
local at = tonumber(game:GetString("fountain"):match("done at (%d+)"))
assert(at >= 36 and at <= 44, "the fountain woke at step " .. at)
WaitFrames(2)
assert(near(400, 260, 255, 0, 0), "a finished effect stays until it is dumped")
SceneEval("scene.fountain:DumpParty()")
WaitFrames(2)
assert(not near(400, 260, 255, 0, 0), "a dumped effect is gone")
assert(#DialogLog() == 0, "effects report nothing to the player")

-- The diary: right calls report nothing, a call without the diary is reported.
assert(SceneEval("d = Factory('tDiary') d:AddDiaryEntry('k', 'n', 'v') d:AddDiaryEntry('n', 'v')"
                 .. " d:RemoveDiaryEntry('n') return 'ok'") == "ok", "the diary's methods ran")
assert(#DialogLog() == 0, "right diary calls report nothing")
SceneEval("d.AddDiaryEntry('k', 'n', 'v')")
assert(WaitUntil(function() return #DialogLog() == 1 end, 10), "the wrong call was reported")
local report = DialogLog()[1]
assert((report.title .. report.body):find("Missing base object in Lua function call"), "the report names the fault")
assert(IsGameRunning(), "the game goes on")
print("party effects ok")
TestExit(0)
