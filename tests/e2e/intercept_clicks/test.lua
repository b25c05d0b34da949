-- The HUD's click mask: it takes clicks where it is not black, unless an actor
-- waits for a click, which then reaches the scene through it.
local function log() return game:GetString("actorlog") end
local function hero() return SceneEval("local p = scene.hero:GetPosition() return p.x .. ',' .. p.y") end

StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" and scene ~= nil end, 20), "no game screen")

-- Nothing waits for a click: the mask's right half keeps the click from the hero.
scene:ChainTo("cabin")
assert(WaitUntil(function() return game:GetCurrentScene() == "cabin" end, 20), "the cabin did not load")
WaitFrames(3)
assert(hero() == "400,450", "the hero starts at 400,450: " .. hero())
Click(650, 100)
WaitFrames(30)
assert(hero() == "400,450", "a click on the mask did not reach the scene: " .. hero())
-- Its black half lets the click through: the hero sets off.
Click(550, 100)
assert(WaitUntil(function() return hero() ~= "400,450" end, 60), "a click on the black half reached the scene")

-- An actor waits for a click: the same click on the mask now reaches the scene.
scene:ChainTo("room")
assert(WaitUntil(function() return game:GetCurrentScene() == "room" end, 20), "the room did not load")
WaitFrames(3)
game:SetString("actorlog", "")
Click(650, 100)
assert(WaitUntil(function() return log() == "heard" end, 30), "the waiting actor heard the click: " .. log())
print("intercept clicks ok")
TestExit(0)
