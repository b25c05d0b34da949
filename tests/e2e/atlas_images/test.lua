-- Atlas images show their frames where the atlas places them, moved by the
-- HUD offset: whatever their own window's rectangle, even an empty one.
StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" and scene ~= nil end, 20), "no game screen")
scene:ChainTo("room")
assert(WaitUntil(function() return game:GetCurrentScene() == "room" end, 20), "the room did not load")
SetHUDOffset({ x = 5, y = 7 })
StartThread(function() DoModal("scripts/icons.lua") end)
assert(WaitUntil(function() return TopModalName() == "icons" end, 10), "the icons did not open")
WaitFrames(2)

local function colour(x, y)
  local r, g, b = PixelAt(x, y)
  return r .. "," .. g .. "," .. b
end
local function expect(x, y, want, what)
  assert(colour(x, y) == want, what .. " at " .. x .. "," .. y .. ": " .. colour(x, y) .. ", expected " .. want)
end
expect(105, 107, "255,0,0", "the coin's top left")
expect(124, 126, "255,0,0", "the coin's bottom right")
expect(104, 107, "0,0,0", "left of the coin")
expect(125, 126, "0,0,0", "right of the coin")
expect(330, 330, "0,0,0", "the coin's own window")
expect(405, 107, "0,255,0", "the gem's top left")
expect(424, 126, "0,255,0", "the gem's bottom right")
print("atlas images ok")
TestExit(0)
