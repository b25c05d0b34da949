-- The first slice of the demo, played with clicks only: a new player starts
-- on the beach, points at and picks up the crackers, walks round the rock,
-- knocks on it, walks through the tavern door, greets the keeper, answers him,
-- and comes back through the tavern's door to the beach, in front of the tavern.
-- Run by this folder's test.lua headless and by tests/xvfb/demo_slice in a real
-- window; SliceHooks.tavern, when set, runs on entering the tavern.
local hooks = SliceHooks or {}
local D = assert(DemoPlay, "load demo_play.lua into DemoPlay first")
local centre, num, hero, camera, near, played, sceneIs, pointAt, arrive = D.centre, D.num, D.hero, D.camera, D.near,
    D.played, D.sceneIs, D.pointAt, D.arrive

-- Through the menus: a new player, then "New game".
D.newPlayer()
Click(centre(FindWindow("play")))
assert(WaitUntil(function() return TopModalName() == "gamescreen" and sceneIs("beach") end, 50), "the beach did not open")
WaitFrames(2)
local x, y = hero()
assert(near(x, y, 300, 480, 0.5) and camera() == 0, "GARVO starts at " .. x .. "," .. y)
assert(FindWindow("task_text").text == "Task: Find a ship.", FindWindow("task_text").text)

-- The crackers: named under the pointer, nothing over bare sand; a click walks
-- GARVO to them and they go into the bag with the pickup sound, not the ground's.
assert(pointAt(200, 500, "") == "", "bare sand names nothing: " .. PointingText())
assert(pointAt(500, 470, "crackers") == "crackers", "pointing at the crackers: " .. PointingText())
ClearSoundLog()
Click(500, 470)
assert(WaitUntil(function() return SceneEval("scene.crackers") == nil end, 300), "the crackers were not picked up")
x, y = hero()
assert(near(x, y, 502, 504, 1), "GARVO picked them up at their walk-to point, not at " .. x .. "," .. y)
assert(SceneEval("BAG_INV:CheckInventory('crackers')") == "true", "the crackers are in the bag")
assert(played("audio/sfx/pickup.ogg") and not played("audio/sfx/clicksound_ground_edge.ogg"), "pickup sound only")
-- The pointer has not moved since the click: the name goes with the crackers.
assert(WaitUntil(function() return PointingText() == "" end, 5), "the crackers are still named: " .. PointingText())

-- East along the sand: a ground click sounds, and the camera follows him.
ClearSoundLog()
Click(760, 420)
assert(arrive(400), "GARVO did not arrive")
assert(played("audio/sfx/clicksound_ground_edge.ogg"), "the ground click sounds")
local cam = camera()
assert(cam > 0, "the camera follows GARVO east")
x, y = hero()
assert(near(x, y, 760, 420, 2), "GARVO stands where clicked: " .. x .. "," .. y)

-- The rock: named, and a click walks round it to its foot, where it knocks.

-- Once more east, to bring the rock on to the screen.
Click(780, 420)
assert(arrive(400), "GARVO did not arrive")
x, y = hero()
assert(near(x, y, 780 + cam, 420, 2), "GARVO walked on to " .. x .. "," .. y)
cam = camera()
local rx = 920 - cam
assert(pointAt(rx, 470, "rock") == "rock", "pointing at the rock: " .. PointingText())
ClearSoundLog()
Click(rx, 470)
assert(WaitUntil(function() return SceneEval("game:Get('rock_looked')") == "1" end, 500), "the rock did not answer")
x, y = hero()
assert(near(x, y, 920, 560, 2), "GARVO knocks from the rock's foot, not " .. x .. "," .. y)
assert(played("audio/sfx/door_knock.ogg") and played("audio/vox/garvo_rock.ogg"), "the rock knocks back")

-- The rock hides GARVO's body while he walks north of it, not while he stands
-- at its foot: the same spot on the rock shows GARVO, the rock, and the rock alone.
local function spot(sx, sy) return { PixelAt(sx - camera(), sy) } end
local function same(a, b) return math.abs(a[1] - b[1]) <= 8 and math.abs(a[2] - b[2]) <= 8 and math.abs(a[3] - b[3]) <= 8 end
local function walk(wx, wy)
  Click(wx - camera(), wy)
  assert(arrive(500), "GARVO did not walk")
  WaitFrames(1)
end
local inFront = spot(920, 470)
walk(700, 480)
Click(math.min(1150 - camera(), 780), 480)
assert(WaitUntil(function() local hx, hy = hero(); return hx >= 910 and hx <= 940 end, 300), "GARVO did not pass the rock")
x, y = hero()
assert(y < 500, "GARVO walks north of the rock, at " .. x .. "," .. y)
local behind = spot(x, 450)
local passed = x
assert(arrive(500), "GARVO did not arrive east of the rock")
WaitFrames(1)
assert(same(behind, spot(passed, 450)), "GARVO is drawn over the rock while north of it")
assert(not same(inFront, spot(920, 470)), "GARVO is hidden by the rock at its foot")

-- Along to the tavern door, then through it: the door chains to the tavern.
for _ = 1, 4 do
  if 1395 - camera() < 700 then break end
  Click(780, 440)
  assert(arrive(500), "GARVO did not walk east")
end
cam = camera()
local dx = 1395 - cam
assert(dx > 0 and dx < 800, "the door is on the screen (camera " .. cam .. ")")
assert(pointAt(dx, 340, "door to the tavern") == "door to the tavern", "pointing at the door: " .. PointingText())
Click(dx, 340)
assert(WaitUntil(function() return sceneIs("tavern") end, 500), "the door did not lead to the tavern")
WaitFrames(2)
x, y = hero()
assert(near(x, y, 300, 440, 0.5), "GARVO enters by the tavern's door: " .. x .. "," .. y)
assert(camera() == 0, "the tavern does not scroll")
-- The keeper stands behind his counter: its front hides his legs, his apron
-- shows above its top.
local function near_colour(ax, ay, bx, by)
  local r1, g1, b1 = PixelAt(ax, ay)
  local r2, g2, b2 = PixelAt(bx, by)
  return math.abs(r1 - r2) <= 8 and math.abs(g1 - g2) <= 8 and math.abs(b1 - b2) <= 8
end
assert(near_colour(615, 370, 500, 380), "the keeper's legs show in front of the counter")
local ar, ag, ab = PixelAt(600, 298)
assert(ar > 220 and ag > 220 and ab > 200, ("the apron above the counter %d %d %d"):format(ar, ag, ab))
if hooks.tavern then hooks.tavern() end

-- The keeper: named, greeted from in front of the counter.
assert(pointAt(600, 300, "tavern keeper") == "tavern keeper", "pointing at the keeper: " .. PointingText())
Click(600, 300)
assert(WaitUntil(function() return SceneEval("game:Get('keeper_greeted')") == "1" end, 500), "no greeting")
x, y = hero()
assert(near(x, y, 600, 440, 2), "GARVO greets the keeper from " .. x .. "," .. y)

-- The keeper answers with his voice line, then offers five answers in the box.
assert(WaitUntil(function() return played("audio/vox/keeper_hello.ogg") end, 50), "the keeper's voice line")
assert(SceneEval("scene.keeper:TestFlag(AFLAG.AFLAG_TALKING)") == "true", "the keeper talks")
local box
assert(WaitUntil(function() box = FindWindow("CHOICEBOX"); return box.visible and box.y == 300 end, 400),
       "the answers slid in")
assert(FindWindow("answer0").text == "I'm looking for a ship.", "first answer: " .. FindWindow("answer0").text)
assert(FindWindow("button4").visible and not FindWindow("button5").visible, "five answers")
-- While the answers are offered a click on the floor (below the box) does
-- nothing; the first answer is taken.
Click(200, 540)
WaitFrames(5)
x, y = hero()
assert(near(x, y, 600, 440, 2), "GARVO stays for the answer")
Click(centre(FindWindow("button0")))
assert(WaitUntil(function() return SceneEval("game:GetString('conv')") == "ship" end, 10), "the answer is stored")
assert(WaitUntil(function() return FindWindow("CHOICEBOX").y >= 600 end, 100), "the answers slid away")
assert(WaitUntil(function() return played("audio/vox/garvo_ask_ship.ogg") end, 50), "GARVO asks for a ship")
assert(WaitUntil(function() return SceneEval("game:Get('keeper_offered_ship')") == "1" end, 900),
       "the keeper names his price")
assert(played("audio/vox/keeper_noship.ogg") and played("audio/vox/keeper_deal.ogg"), "both of his answers are heard")

-- Then he mutters in the background until the next click, the one on the door.
local function muttering()
  for _, s in ipairs(SoundLog()) do
    if s.name == "audio/vox/keeper_mutter.ogg" and s.group == 4 then return s end
  end
end
assert(WaitUntil(function() return muttering() ~= nil end, 50), "the keeper mutters")
assert(SceneEval("scene.keeper:TestFlag(AFLAG.AFLAG_TALKING)") == "true", "in the background, still talking")

-- Back through the tavern's door: the beach again, GARVO before the tavern,
-- the crackers still taken.
assert(pointAt(300, 300, "door to the beach") == "door to the beach", "pointing at the way out: " .. PointingText())
Click(300, 300)
assert(WaitUntil(function() return SceneEval("scene.keeper:TestFlag(AFLAG.AFLAG_TALKING)") == "false" end, 10),
       "the click aborted the muttering")
assert(muttering().stop >= 0 and not muttering().ended, "his background voice was stopped")
assert(WaitUntil(function() return sceneIs("beach") end, 500), "the door did not lead back to the beach")
WaitFrames(2)
x, y = hero()
assert(near(x, y, 1395, 420, 0.5), "GARVO comes out of the tavern: " .. x .. "," .. y)
assert(camera() > 0, "the camera starts on GARVO, not at the left edge")
assert(SceneEval("scene.crackers") == nil, "the crackers do not lie there again")
assert(SceneEval("BAG_INV:CheckInventory('crackers')") == "true", "the crackers are still in the bag")
assert(#DialogLog() == 0, "no error was reported: " .. ((DialogLog()[1] or {}).body or ""))
print("demo slice: beach -> tavern -> beach")
