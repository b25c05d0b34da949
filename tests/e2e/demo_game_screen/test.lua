-- The demo's game screen on the beach, played with the mouse: the score badge
-- (an atlas image) behind the score; the compass found in the sand goes into
-- the magic bag with an inventory-add popup while the game waits, and used on
-- nothing it points the way; the crackers fly over the HUD into their slot
-- before their icon shows there; the icon's caption box and count; and a
-- click on the bar stays with the HUD.
local D = RequireHelper("demo_play")
local hero, near, played, pointAt, num = D.hero, D.near, D.played, D.pointAt, D.num
local function arrived() return SceneEval("scene.GARVO:AtTarget()") == "true" end
local function like(x, y, want, d, what)
  local r, g, b = PixelAt(x, y)
  assert(math.abs(r - want[1]) <= d and math.abs(g - want[2]) <= d and math.abs(b - want[3]) <= d,
         ("%s at %d,%d: %d %d %d"):format(what, x, y, r, g, b))
end

D.newPlayer()
D.click("play")
assert(WaitUntil(function() return TopModalName() == "gamescreen" and D.sceneIs("beach") end, 50), "no beach")
assert(WaitUntil(function() return SceneEval("scene:IsFadeDone()") == "true" end, 100), "the beach did not fade in")
WaitFrames(2)

-- The badge: dark where the sky would be bright, with a gold edge.
local r, g, b = PixelAt(300, 15)
assert(r + g + b < 250, ("the score badge behind the rank: %d %d %d"):format(r, g, b))

-- The compass: into the magic bag, shown in the inventory-add popup, the
-- game paused until OK.
assert(pointAt(200, 484, "compass") == "compass", "pointing at the compass: " .. PointingText())
Click(200, 484)
assert(WaitUntil(function() return TopModalName() == "popup" end, 400), "no popup for the compass")
local page = FindWindow("invadd")
assert(page and page.type == "tInvAddWindow" and page.visible, "the popup is the inventory-add window")
assert(FindWindow("popuptitle").text == "Found!", FindWindow("popuptitle").text)
assert(FindWindow("popupbody").text:find("A compass", 1, true), FindWindow("popupbody").text)
assert(IsPaused(), "the game waits while the popup shows")
assert(SceneEval("BAG_MAGIC:CheckInventory('compass')") == "true", "the compass is in the magic bag")
D.click("popupok")
assert(WaitUntil(function() return TopModalName() == "gamescreen" and not IsPaused() end, 20), "the popup did not close")
WaitFrames(2)
-- In the magic strip above the bar; taken in hand and used on nothing, it
-- makes GARVO say where to go, and goes back into the bag.
local icon = FindWindow("BAG_MAGIC_obj_0")
assert(icon and icon.visible and icon.y < 500, "the compass's icon above the bar")
D.click("BAG_MAGIC_obj_0")
assert(WaitUntil(function() return SceneEval("game:GetInvUsage()") == "compass" end, 10), "the compass is not in hand")
ClearSoundLog()
Click(420, 420)
assert(WaitUntil(function() return played("audio/vox/garvo_compass.ogg") end, 300), "the compass did not point the way")
assert(SceneEval("game:GetInvUsage()") == "", "the compass went back into its bag")
assert(WaitUntil(arrived, 300), "GARVO did not stop")

-- The crackers: picked up, they fly over the HUD (fixed to the screen, drawn
-- above the bar) into the slot the bag gives them; the slot's icon shows
-- once they are there.
Click(500, 470)
assert(WaitUntil(function() return SceneEval("scene.flying_crackers ~= nil") == "true" end, 900), "the crackers do not fly")
assert(SceneEval("scene.flying_crackers:TestFlag(AFLAG.AFLAG_FIXED_SCREEN)") == "true", "the flight is in screen points")
local sx = num("BAG_INV:GetInventoryLocation('crackers').x")
local sy = num("BAG_INV:GetInventoryLocation('crackers').y")
local slot = FindWindow("BAG_INV_obj_0")
assert(near(sx, sy, slot.x + slot.w / 2, slot.y + slot.h / 2, 1), ("the crackers' slot %d,%d"):format(sx, sy))
-- It rests with its middle on the slot (the image hangs from its top left).
assert(WaitUntil(function()
  local p = SceneEval("scene.flying_crackers and scene.flying_crackers:GetPosition().y")
  return p and math.abs(tonumber(p) + 24 - sy) < 1
end, 60), "the crackers never reach the bar")
assert(SceneEval("BAG_INV:IsVisible('crackers')") == "false", "the icon waits for the crackers")
WaitFrames(2)
-- Over the bar, where its empty slot is dark wood: the flying crackers.
like(sx - 9, sy - 8, { 226, 170, 92 }, 12, "the crackers over the bar")
assert(WaitUntil(function() return SceneEval("BAG_INV:IsVisible('crackers')") == "true" end, 60), "no icon")
assert(WaitUntil(function() return SceneEval("scene.flying_crackers") == nil end, 5), "the flight did not end")

-- The icon's count (its overtext) in white, and under the pointer the caption
-- box above the icon: the caption colours of the game screen's layout.
WaitFrames(2)
local white = false
for x = slot.x, slot.x + slot.w - 1, 2 do
  for y = slot.y, slot.y + slot.h - 1, 2 do
    local pr, pg, pb = PixelAt(x, y)
    if pr > 245 and pg > 245 and pb > 245 then white = true end
  end
end
assert(white, "no count over the crackers' icon")
ClearSoundLog()
MouseMove(sx, sy)
assert(WaitUntil(function() return played("audio/sfx/inv_rollover.ogg") end, 5), "no rollover sound")
WaitFrames(2)
-- The box fills the caption's 30 rows above the icon (its edge may stand 2 rows higher).
local boxY
for y = slot.y - 32, slot.y - 1 do
  local pr, pg, pb = PixelAt(sx - 22, y)
  if math.abs(pr - 51) <= 6 and math.abs(pg - 39) <= 6 and math.abs(pb - 26) <= 6 then boxY = y; break end
end
assert(boxY, "no caption box above the icon")
local edge = false
for x = sx - 60, sx - 22 do
  local pr, pg, pb = PixelAt(x, boxY + 2)
  if pr > 230 and pg > 180 and pb < 90 then edge = true end
end
assert(edge, "the caption box has no gold edge")
assert(FindWindow("inv_desc").text == "crackers", "the HUD names the item: " .. FindWindow("inv_desc").text)

-- A click on the bar's wood (between the icons) stays with the HUD.
MouseMove(420, 420)
WaitFrames(2)
local x0, y0 = hero()
Click(640, 520)
WaitFrames(30)
local x1, y1 = hero()
assert(near(x0, y0, x1, y1, 0), ("a click on the bar walked GARVO from %d,%d to %d,%d"):format(x0, y0, x1, y1))
Click(640, 500)
assert(WaitUntil(function() local x = hero(); return math.abs(x - x0) > 20 end, 200), "a click above the bar walks")
for _, d in ipairs(DialogLog()) do assert(d.file ~= "scripts/error.lua", "an error: " .. d.body) end
print("the game screen: badge, magic bag, inventory-add popup, flight over the HUD, caption, intercept")
TestExit(0)
