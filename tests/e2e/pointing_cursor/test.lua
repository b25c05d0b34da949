-- The cursor follows the scene mode and what the pointer is over: the plain
-- cursor over the floor, the actor's own cursor or the object cursor over an
-- actor, the inactive cursor once nobody follows clicks.
StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" and scene ~= nil end, 20), "no game screen")
scene:ChainTo("room")
assert(WaitUntil(function() return game:GetCurrentScene() == "room" end, 20), "the room did not load")
WaitFrames(3)

local function cursorAt(x, y, want)
  MouseMove(x, y)
  local seen
  local ok = WaitUntil(function()
    local r, g, b = PixelAt(x + 3, y + 3)
    seen = r .. "," .. g .. "," .. b
    return seen == want
  end, 10)
  assert(ok, "cursor at " .. x .. "," .. y .. ": " .. tostring(seen) .. ", expected " .. want)
end
cursorAt(400, 300, "255,0,0")    -- "cursor"
cursorAt(250, 420, "255,255,0")  -- the parrot's own
cursorAt(600, 420, "0,0,255")    -- "cursor_object"
SceneEval("scene.hero:SetMode(MODE.CUTSCENE)")
cursorAt(400, 300, "0,255,0")    -- "cursor_inactive"
print("pointing cursor ok")
TestExit(0)
