-- Numbers too large for an integer reach the game's and the platform's
-- bindings alike: each saturates at the integer's bounds (NaN reads 0).
CreateNewUser("Tester")
StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" and scene ~= nil end, 20), "no game screen")
scene:ChainTo("yard")
assert(WaitUntil(function() return game:GetCurrentScene() == "yard" end, 20), "the yard did not load")

-- The game's thread waits.
WaitFrames(10)
assert(SceneEval("return scene.napper.woke") == "true", "the negative wait did not end at once")
assert(SceneEval("return scene.sleeper.woke") == nil, "the endless wait ended")

-- The platform's harness: a wait of 1e300 frames lasts until its condition holds.
local n = 0
assert(WaitUntil(function() n = n + 1; return n >= 3 end, 1e300), "a wait of 1e300 frames gave up")
-- Off the screen by any amount there is no pixel to read.
assert(PixelAt(1e300, 10) == nil and PixelAt(10, -1e300) == nil, "a pixel off the screen")
TestExit(0)
