-- The whole voyage, from the main menu to the end, with the mouse alone, as a
-- new player plays it: the first slice (beach, tavern, back), a look into the
-- cove, the jungle (vines, chest, turtle), the tavern again (parrot, song,
-- joke, hat), the deck (trampoline, flag, sailing, the movie, a float), and
-- back in the main menu every award shows earned on the awards screen, each
-- with its own text.
DemoPlay = RequireHelper("demo_play")
local D = DemoPlay
local centre, num, hero, camera, near, sceneIs, var, played, pointAt = D.centre, D.num, D.hero, D.camera, D.near,
    D.sceneIs, D.var, D.played, D.pointAt
local function arrived() return SceneEval("scene.GARVO:AtTarget()") == "true" end
local function has(key) return SceneEval("BAG_INV:CheckInventory('" .. key .. "')") == "true" end
local function award(name) return SceneEval("game:HasAward('" .. name .. "')") == "true" end
local function inSub() return SceneEval("scene:IsSubScene()") == "true" end
local function take(key)
  D.click("BAG_INV_obj_" .. SceneEval("BAG_INV:GetInventoryIndex('" .. key .. "')"))
  assert(WaitUntil(function() return SceneEval("game:GetInvUsage()") == key end, 10), "the " .. key .. " are not in hand")
end
local shots = TestEnv and TestEnv("GARVO_SHOTS")
local function shot(name) if shots then Screenshot(shots .. "_" .. name .. ".png") end end
local function go(x, y, scene, frames)
  Click(x, y)
  assert(WaitUntil(function() return sceneIs(scene) end, frames or 900), "no way to the " .. scene .. " at " .. x .. "," .. y)
  assert(WaitUntil(function() return SceneEval("scene.GARVO ~= nil") == "true" end, 20))
  WaitFrames(2)
  WaitUntil(function() return SceneEval("scene:IsFadeDone()") == "true" end, 100)
  shot(scene)
end
-- Walks along the beach until the world point wx is on the screen.
local function walkBeachTo(wx)
  for _ = 1, 20 do
    local sx = wx - camera()
    if sx >= 0 and sx < 790 then return end
    -- West by the screen's edge (not onto the jungle's path), east short of the cove's.
    Click(sx < 0 and (camera() > 80 and 20 or 100) or (camera() + 780 < 1530 and 780 or 700), 460)
    assert(WaitUntil(arrived, 900), "GARVO does not walk along the beach")
    WaitFrames(2)
  end
  error("the beach does not scroll to " .. wx)
end

-- The first slice: menus, beach, crackers, rock, tavern, keeper, back to the beach.
RequireHelper("demo_beach_tavern/slice")

-- A look into the cove at the beach's east end, and back.
walkBeachTo(1570)
assert(pointAt(1570 - camera(), 480, "path to the cove") == "path to the cove", PointingText())
go(1570 - camera(), 480, "cove")
assert(WaitUntil(function() return SceneEval("scene:IsDrawEnvSlideDone()") == "true" end, 60))
go(15, 500, "beach")

-- West to the jungle.
walkBeachTo(30)
go(30 - camera(), 480, "jungle")

-- The vines come down as a rope; the chest opens to 8 8 8 and gives its gold;
-- the turtle takes GARVO across the pool.
Click(90, 400)
assert(WaitUntil(function() return var("jungle_vines_open") == 1 end, 900), "the vines did not come down")
assert(has("rope"), "no rope")
Click(300, 420)
assert(WaitUntil(inSub, 900), "the chest did not open as a close-up")
for _, turn in ipairs({ { 340, 3 }, { 400, 6 }, { 460, 1 } }) do
  for _ = 1, turn[2] do
    Click(turn[1], 320)
    WaitFrames(2)
  end
end
assert(WaitUntil(function() return var("chest_open") == 1 end, 20), "the chest did not open")
Click(400, 150)
assert(WaitUntil(function() return not inSub() end, 50), "the gold did not close the close-up")
assert(has("pieces_o_eight"), "no pieces of eight")
assert(WaitUntil(arrived, 300))
Click(555, 435)
assert(WaitUntil(function() return var("jungle_turtle_ridden") == 1 end, 1500), "no turtle ride")
WaitFrames(2)

-- Down to the beach and along to the tavern.
go(500, 500, "beach")
walkBeachTo(1395)
go(1395 - camera(), 340, "tavern")

-- The parrot gets the crackers; the keeper hears a song and a joke and sells his hat.
Click(220, 250)
assert(WaitUntil(function() return played("audio/vox/parrot_hello.spx") end, 900), "the parrot does not squawk")
take("crackers")
Click(220, 250)
assert(WaitUntil(function() return award("garvo_crackerpacker") end, 900), "the parrot was not fed")
local function free()
  return WaitUntil(function() return SceneEval("scene.GARVO:GetMode()") == SceneEval("MODE.FOLLOWCLICKS") end, 900)
end
assert(free(), "GARVO is not free after the parrot")
local function talk(button, awardName)
  Click(600, 300)
  assert(WaitUntil(function() return FindWindow("CHOICEBOX").visible and FindWindow("CHOICEBOX").y == 300 end, 900),
         "the keeper offers no answers")
  D.click(button)
  assert(WaitUntil(function() return award(awardName) end, 900), "no award " .. awardName)
  assert(free(), "GARVO is not free after the talk")
end
talk("button2", "garvo_yohoho")
talk("button3", "garvo_clownpirate")
Click(400, 540)
assert(WaitUntil(arrived, 300))
take("pieces_o_eight")
Click(600, 300)
assert(WaitUntil(function() return award("garvo_masquerade") end, 900), "no hat")
assert(WaitUntil(function() return SceneEval("scene.GARVO:GetMode()") == SceneEval("MODE.FOLLOWCLICKS") end, 100))

-- Out, west again, through the jungle's far path to the ship.
go(300, 300, "beach")
walkBeachTo(30)
go(30 - camera(), 480, "jungle")
Click(60, 505)
assert(WaitUntil(arrived, 900))
go(20, 500, "deck")

-- The rope on the barrels, the trampoline to the flag, and off he sails.
take("rope")
Click(730, 450)
assert(WaitUntil(function() return var("deck_trampoline") == 1 end, 900), "no trampoline")
Click(560, 450)
assert(WaitUntil(function() return var("deck_sailed") == 1 end, 1500), "GARVO did not sail")
MouseMove(400, 300)
assert(WaitUntil(function() return TopModalName() == "flashwindow" end, 50), "the movie did not start")
WaitFrames(420)
MouseMove(420, 300)
assert(WaitUntil(function() return TopModalName() == "gamescreen" end, 50), "the movie did not end")
Click(400, 300)
assert(WaitUntil(function() return var("deck_ended") == 1 end, 300), "the deck did not come back")
WaitFrames(5)
Click(560, 450)
assert(WaitUntil(function() return award("garvo_ballooning") end, 1500), "no float over the ship")
assert(WaitUntil(arrived, 900))
assert(FindWindow("score_text").text == "170" and FindWindow("rank_text").text == "Captain",
       FindWindow("score_text").text .. " " .. FindWindow("rank_text").text)

-- Back to the main menu, and every award on the awards screen: gold, with its text.
D.click("MENUSPEC")
assert(WaitUntil(function() return TopModalName() == "pause" end, 20), "no pause menu")
D.click("quittomenu")
assert(WaitUntil(function() return TopModalName() == "mainmenu" end, 50), "not back in the main menu")
D.click("showawards")
assert(WaitUntil(function() return TopModalName() == "awards" end, 20), "no awards screen")
assert(NumEarnedMedals() >= 15, "awards earned: " .. NumEarnedMedals())
local i = 0
while GetPFMedalName(i) ~= "" do
  local name = GetPFMedalName(i)
  D.click("medal" .. (i + 1))
  assert(WaitUntil(function() return FindWindow("item_body").text == GetString(name .. "_body") end, 5),
         name .. " shows " .. FindWindow("item_body").text)
  assert(FindWindow("item_title").text == GetString(name .. "_title"), name .. ": " .. FindWindow("item_title").text)
  i = i + 1
end
assert(i == 15, "fifteen awards, not " .. i)
local r, g, b = PixelAt(90, 500)
assert(r > 180 and g > 130 and b < 100, ("the first medal is gold: %d %d %d"):format(r, g, b))
for _, d in ipairs(DialogLog()) do assert(d.file ~= "scripts/error.lua", "an error: " .. d.body) end
shot("awards")
print("the whole voyage: every award earned and shown")
TestExit(0)
