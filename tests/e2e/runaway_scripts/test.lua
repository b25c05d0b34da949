-- Scripts that never let a frame end are stopped with an error after the time
-- limit (one second here, by the setting), in the front end and in a scene, and
-- the game goes on.
DemoPlay = RequireHelper("demo_play")
local D = DemoPlay
local ok, err = pcall(function() while true do end end)
assert(not ok and tostring(err):find("test.lua:6: the script ran for more than 1 seconds", 1, true),
       "the front end's loop is reported where it is: " .. tostring(err))
WaitFrames(2)

D.newPlayer()
Click(D.centre(FindWindow("play")))
assert(WaitUntil(function() return TopModalName() == "gamescreen" and D.sceneIs("beach") end, 50), "the beach did not open")
WaitFrames(2)
-- An actor's thread that loops: its error is reported like any other, and the scene goes on.
SceneEval("scene.rock:StartProc(function(a) while true do end end)")
assert(WaitUntil(function()
  for _, d in ipairs(DialogLog()) do
    if (d.body or ""):find("a loop that never ends", 1, true) then return true end
  end
  return false
end, 400), "the rock's loop was not reported")
assert(SceneEval("return 1 + 1") == "2", "the scene state is alive")
WaitFrames(5)
TestExit(0)
