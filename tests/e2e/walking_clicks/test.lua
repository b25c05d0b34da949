-- Clicks in a room with a hole: the hero walks round the hole and arrives
-- exactly; a click off the floor walks to the nearest floor point as "EDGE";
-- a click on the door walks to its walk-to point; the crab's IGNORE keeps the
-- hero where it is; the pointer leaves one actor before it enters the next;
-- while a sub-scene covers the room no click reaches it.
local function log() return game:GetString("actorlog") end
local function hero() return SceneEval("local p = scene.hero:GetPosition() return p.x .. ',' .. p.y") end
local function clear() game:SetString("actorlog", "") end
local function groundSounds()
  local n = 0
  for _, e in ipairs(SoundLog()) do
    if e.name:find("clicksound_ground_edge") then n = n + 1 end
  end
  return n
end

StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" and scene ~= nil end, 20), "no game screen")
scene:ChainTo("room")
assert(WaitUntil(function() return game:GetCurrentScene() == "room" end, 20), "the room did not load")
WaitFrames(3)
assert(hero() == "400,450", "the hero starts at 400,450: " .. hero())

-- Round the hole: never inside it, and exactly on the clicked point at the end.
Click(400, 150)
local inHole = false
assert(WaitUntil(function()
  local x, y = hero():match("([^,]+),([^,]+)")
  x, y = tonumber(x), tonumber(y)
  if x > 301 and x < 499 and y > 251 and y < 349 then inHole = true end
  return hero() == "400,150"
end, 400), "the hero reached 400,150: " .. hero())
assert(not inHole, "the hero walked through the hole")
assert(log() == "heard", "a ground click names no actor: " .. log())
assert(groundSounds() == 1, "a ground click plays its sound: " .. groundSounds())
clear()

-- Below the floor: clamped to its edge, the edge actor clicked and arrived at.
Click(400, 560)
assert(log() == "" or log() == "heard" or log():find("click:EDGE"), log())
assert(WaitUntil(function() return log():find("arrive:EDGE") ~= nil end, 400), "no arrival at the edge: " .. log())
assert(hero() == "400,500", "the hero stands on the clamped point: " .. hero())
assert(log() == "heard,click:EDGE,arrive:EDGE" or log() == "click:EDGE,heard,arrive:EDGE", "edge handlers: " .. log())
WaitFrames(20)
assert(not log():find("hit_edge"), "no edge handler is called")
clear()

-- The door: its click, then the walk to its walk-to point and the arrival.
Click(650, 150)
assert(WaitUntil(function() return log():find("arrive:door") ~= nil end, 400), "no arrival at the door: " .. log())
assert(hero() == "650,180", "at the door's walk-to point: " .. hero())
assert(groundSounds() == 2, "the edge click played the sound, the door click none: " .. groundSounds())
clear()

-- The crab answers IGNORE: the hero stays.
Click(150, 150)
WaitFrames(30)
assert(log():find("click:crab") and not log():find("arrive:crab"), "crab: " .. log())
assert(hero() == "650,180", "the hero did not move: " .. hero())
clear()

-- Pointing: leave the parrot before entering the chest.
MouseMove(250, 420)
WaitFrames(2)
MouseMove(290, 420)
WaitFrames(2)
MouseMove(600, 300)
WaitFrames(2)
assert(log() == "enter:parrot,leave:parrot,enter:chest,leave:chest", "notices: " .. log())
clear()

-- A sub-scene covers the room: clicks neither reach nor move anyone.
scene:ChainToSubScene("cabin")
assert(WaitUntil(function() return SceneEval("return tostring(scene:IsSubScene())") == "true" end, 20),
       "the cabin did not open")
Click(400, 450)
WaitFrames(30)
assert(log() == "", "a covered room heard a click: " .. log())
SceneEval("scene:ReturnFromScene()")
assert(WaitUntil(function() return SceneEval("return tostring(scene:IsSubScene())") == "false" end, 20),
       "the cabin did not close")
assert(hero() == "650,180", "the hero stayed at the door: " .. hero())
Click(400, 450)
assert(WaitUntil(function() return log():find("heard") ~= nil end, 10), "the room hears clicks again: " .. log())
print("walking clicks ok")
TestExit(0)
