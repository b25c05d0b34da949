-- A close-up placed at (200, 100) on the screen: clicks and the pointing text
-- reach what is drawn under the pointer, and the close-up is stepped by one
-- clock at a time, in the game screen's layer or in a layer of its own.
StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" and scene ~= nil end, 20), "no game screen")
scene:ChainTo("beach")
assert(WaitUntil(function() return game:GetCurrentScene() == "beach" end, 20), "the beach did not load")
SceneEval("scene:ChainToSubScene('gems')")
assert(WaitUntil(function() return SceneEval("return scene:IsSubScene()") == "true" end, 20), "no close-up")
WaitFrames(2)
local w = FindWindow("subgame")
assert(w.x == 200 and w.y == 100 and w.w == 400 and w.h == 300,
       ("the close-up's window: %d,%d %dx%d"):format(w.x, w.y, w.w, w.h))
local function log() return game:GetString("actorlog") end

-- Pointing: the gem is named where it is drawn, and not 200 pixels further on.
MouseMove(300, 200)
assert(WaitUntil(function() return PointingText() == "a green gem" end, 5), "at the gem: " .. PointingText())
MouseMove(500, 300)
assert(WaitUntil(function() return PointingText() == "" end, 5), "beside the gem: " .. PointingText())

-- Clicks: beside the gem nothing answers; on it the gem does.
Click(500, 300)
WaitFrames(3)
assert(log() == "", "a click beside the gem: " .. log())
Click(300, 200)
assert(WaitUntil(function() return log() == "click:gem" end, 10), "a click on the gem: " .. log())

-- One step a frame of 20 ms in the game screen's layer: the game screen's steps
-- drive the close-up and its own window adds none.
local function steps() return tonumber(SceneEval("return steps")) end
local before = steps()
WaitFrames(10)
assert(steps() - before == 10, "in the game screen's layer: " .. (steps() - before) .. " steps in 10 frames")

-- In a modal layer above the game screen its own window's timer drives it alone.
StartThread(function() DoModal("scripts/closeup.lua") end)
assert(WaitUntil(function() return TopModalName() == "closeup" end, 5), "the close-up's modal did not open")
WaitFrames(2)
before = steps()
WaitFrames(10)
assert(steps() - before == 10, "in a layer of its own: " .. (steps() - before) .. " steps in 10 frames")
local m = FindWindow("modalsubgame")
assert(m.x == 200 and m.y == 100, ("the modal window: %d,%d"):format(m.x, m.y))
print("close-up window ok")
TestExit(0)
