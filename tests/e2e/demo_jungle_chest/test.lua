-- The demo from the jungle on, played with clicks only: a new player starts in
-- the jungle from the scene chooser, walks to the beach and back, behind the
-- tree and in front of it, finds the far path closed, pulls the vines down
-- (a rope, and the path opens), opens the chest's close-up, leaves it, opens
-- it again and turns the dials to the lid's number, takes the gold and is back
-- in the jungle where GARVO's waiting thread goes on; then along the far path
-- (behind the vines) to the deck, where the rope makes a trampoline, the
-- trampoline reaches the flag, and GARVO sails: fade, movie, the deck again
-- with the full score and the top rank, and a last bounce. test2.lua loads what the chain saved.
local D = RequireHelper("demo_play")
local centre, num, hero, near, sceneIs, var, played, pointAt = D.centre, D.num, D.hero, D.near, D.sceneIs, D.var,
    D.played, D.pointAt
local function depth() return num("scene.GARVO:GetDepthValue()") end
local function inSub() return SceneEval("scene:IsSubScene()") == "true" end
local function walkTo(x, y)
  Click(x, y)
  assert(WaitUntil(function() return SceneEval("scene.GARVO:AtTarget()") == "true" end, 500),
         "GARVO did not arrive near " .. x .. "," .. y)
end
local function at(wx, wy, what)
  local x, y = hero()
  assert(near(x, y, wx, wy, 1), what .. ": GARVO stands at " .. x .. "," .. y)
end

-- A new player; the scene chooser starts a game in the jungle.
D.newPlayer()
D.openFromChooser("button2", "jungle")
at(400, 560, "the jungle's start")
assert(played("audio/sfx/waterfall_loop.ogg"), "the waterfall sounds")
assert(SceneEval("return scene.waterfall:IsPartyDone()") == "false", "the waterfall sprays")

-- What the pointer names in the jungle.
for _, p in ipairs({ { 300, 420, "old chest" }, { 90, 400, "vines" }, { 20, 500, "path to the shore" },
                     { 500, 500, "path to the beach" }, { 620, 200, "waterfall" }, { 420, 500, "" } }) do
  assert(pointAt(p[1], p[2], p[3]) == p[3], ("at %d,%d: %q"):format(p[1], p[2], PointingText()))
end

-- Down the path to the beach and back up it: each door chains.
Click(500, 500)
assert(WaitUntil(function() return sceneIs("beach") end, 500), "the path did not lead to the beach")
WaitFrames(2)
at(100, 480, "out of the jungle")
assert(pointAt(30, 480, "path into the jungle") == "path into the jungle", "the beach's path: " .. PointingText())
Click(30, 480)
assert(WaitUntil(function() return sceneIs("jungle") end, 500), "the beach's path did not lead to the jungle")
WaitFrames(2)
at(400, 560, "back from the beach")

-- Depth by y: up beside the trunk GARVO is behind the tree (its layer is 438),
-- down on the path in front of it.
walkTo(255, 425)
at(255, 425, "beside the trunk")
assert(depth() < 438, "behind the tree: depth " .. depth())
walkTo(300, 560)
assert(depth() > 438, "in front of the tree: depth " .. depth())

-- The far path is closed: a click on its end only gets him to the vines' edge.
ClearSoundLog()
walkTo(20, 500)
local x = hero()
assert(x >= 129 and sceneIs("jungle"), "the closed path let GARVO through to x " .. x)
assert(played("audio/vox/garvo_cant.ogg"), "GARVO says he can't")

-- The vines come down as a rope, and the path opens.
ClearSoundLog()
Click(90, 400)
assert(WaitUntil(function() return var("jungle_vines_open") == 1 end, 500), "the vines did not come down")
at(150, 500, "at the vines")
assert(SceneEval("BAG_INV:CheckInventory('rope')") == "true", "the rope is in the bag")
assert(played("audio/sfx/pickup.ogg") and played("audio/vox/garvo_rope.ogg"), "the rope's sounds")
assert(SceneEval("scene.GARVO:TestFlag(AFLAG.AFLAG_TALKING)") == "true", "GARVO says his line")

-- The close-up, opened and left: it covers the jungle in its own window, names
-- its parts, and a click beside the chest puts it down again.
Click(300, 420)
assert(WaitUntil(inSub, 500), "the chest's close-up did not open")
local win = FindWindow("subgame")
assert(win and win.visible and win.x == 0 and win.y == 0 and win.w == 800 and win.h == 600, "the close-up's window")
assert(var("chest_visits") == 0, "GARVO's thread went on while the close-up was open")
assert(pointAt(340, 320, "dial") == "dial", "pointing at a dial: " .. PointingText())
ClearSoundLog()
assert(pointAt(400, 200, "lid, carved: 8 8 8") == "lid, carved: 8 8 8", "pointing at the lid: " .. PointingText())
Click(400, 200)
assert(WaitUntil(function() return played("audio/vox/garvo_chest.ogg") end, 20), "the lid gives no hint")
assert(not played("audio/sfx/clicksound_ground_edge.ogg"), "a click in the close-up is not a ground click")
Click(50, 50)
assert(WaitUntil(function() return not inSub() end, 50), "a click beside the chest did not close it")
assert(WaitUntil(function() return var("chest_visits") == 1 end, 50), "GARVO's thread did not go on after the close-up")
x = hero()
local _, y = hero()
assert(near(x, y, 304, 470, 1), "GARVO waited before the chest, at " .. x .. "," .. y)

-- Again, and this time the dials: 5 2 7 turned to 8 8 8, one digit a click.
Click(300, 420)
assert(WaitUntil(inSub, 500), "the close-up did not open again")
ClearSoundLog()
for _, turn in ipairs({ { 340, 3, "827" }, { 400, 6, "887" }, { 460, 1, "888" } }) do
  for _ = 1, turn[2] do
    Click(turn[1], 320)
    WaitFrames(2)
  end
  local dials = SceneEval("game:GetString('chest_dials')")
  assert(dials == turn[3], "the dials read " .. dials .. ", not " .. turn[3])
end
assert(WaitUntil(function() return var("chest_open") == 1 end, 20), "the chest did not open")
assert(played("audio/sfx/button_click.ogg") and played("audio/sfx/chest_open.ogg"), "the dials click and the lid opens")
assert(pointAt(400, 150, "pieces of eight") == "pieces of eight", "pointing at the gold: " .. PointingText())
Click(400, 150)
assert(WaitUntil(function() return not inSub() end, 50), "taking the gold did not close the close-up")
assert(WaitUntil(function() return var("chest_visits") == 2 end, 50), "GARVO's thread did not go on the second time")
assert(played("audio/sfx/coin.ogg") and played("audio/vox/garvo_coin.ogg"), "the coins and GARVO's line")
assert(SceneEval("BAG_INV:CheckInventory('pieces_o_eight')") == "true", "the pieces of eight are in the bag")
assert(var("pieces_o_eight_found") == 8, "eight pieces found")
assert(SceneEval("game:HasAward('garvo_treasure')") == "true", "the treasure award")
assert(num("game:GetScore()") == 60, "score after the chest: " .. SceneEval("game:GetScore()"))
WaitFrames(2)
assert(FindWindow("score_text").text == "60" and FindWindow("rank_text").text == "Deckhand",
       "the HUD shows " .. FindWindow("score_text").text .. " " .. FindWindow("rank_text").text)

-- Along the far path, behind the vines: there the mesh sets his depth (440,
-- behind the vines' 450) though his feet are lower on the screen.
walkTo(60, 505)
at(60, 505, "on the far path")
assert(depth() == 440, "depth on the far path: " .. depth())

-- To the shore and aboard: the chain saves the game.
assert(pointAt(20, 500, "path to the shore") == "path to the shore", "the shore path: " .. PointingText())
Click(20, 500)
assert(WaitUntil(function() return sceneIs("deck") end, 500), "the far path did not lead to the deck")
WaitFrames(2)
at(100, 480, "aboard")
assert(FindWindow("task_text").text == "Task: Get the flag from the mast.", FindWindow("task_text").text)

-- The flag is out of reach from the deck.
ClearSoundLog()
assert(pointAt(620, 30, "flag") == "flag", "pointing at the flag: " .. PointingText())
Click(620, 30)
assert(WaitUntil(function() return played("audio/vox/garvo_cant.ogg") end, 500), "the flag was not out of reach")
at(560, 400, "under the mast")

-- The rope from the bag on the barrels: a trampoline.
Click(centre(FindWindow("BAG_INV_obj_1")))
assert(WaitUntil(function() return SceneEval("game:GetInvUsage()") == "rope" end, 10), "the rope is not in hand")
assert(pointAt(730, 450, "Use rope on barrels") == "Use rope on barrels", "using the rope: " .. PointingText())
Click(730, 450)
assert(WaitUntil(function() return var("deck_trampoline") == 1 end, 500), "no trampoline")
assert(SceneEval("game:GetInvUsage()") == "" and SceneEval("BAG_INV:CheckInventory('rope')") == "false", "the rope is used up")
assert(SceneEval("game:HasAward('garvo_inventtrampoline')") == "true", "the inventor's award")
assert(played("audio/vox/garvo_trampoline.ogg"), "GARVO's idea")

-- Up the trampoline to the flag; he sails: the deck fades to black, the movie
-- starts at the next move of the pointer, and a click after it brings the
-- deck back.
assert(pointAt(560, 450, "trampoline") == "trampoline", "pointing at the trampoline: " .. PointingText())
Click(560, 450)
assert(WaitUntil(function() return var("deck_flag_taken") == 1 end, 500), "the flag was not taken")
at(560, 530, "on the trampoline")
-- The flag leaves the mast at the next step (it is stepped before GARVO, who took it).
assert(WaitUntil(function() return SceneEval("scene.flag") == nil end, 5), "the flag is still on the mast")
assert(SceneEval("BAG_INV:CheckInventory('flag')") == "true", "the flag is in the bag")
assert(played("audio/sfx/trampoline.ogg") and played("audio/vox/garvo_flag.ogg"), "the bounce and GARVO's line")
assert(WaitUntil(function() return var("deck_sailed") == 1 end, 300), "GARVO did not sail")
assert(SceneEval("scene:IsFadeDone()") == "true", "the deck faded out")
-- The black covers the HUD too (a fade over the HUD, drawn by the over-HUD window).
WaitFrames(1)
for _, p in ipairs({ { 300, 15 }, { 754, 560 }, { 400, 560 } }) do
  local r, g, b = PixelAt(p[1], p[2])
  assert(r + g + b < 10, ("the HUD at %d,%d is not faded: %d %d %d"):format(p[1], p[2], r, g, b))
end
assert(played("audio/vox/garvo_sail.ogg"), "GARVO's last line")
MouseMove(400, 300)
assert(WaitUntil(function() return TopModalName() == "flashwindow" end, 20), "the movie did not start")
assert(WaitUntil(function() return played("movies/ending.ogg") end, 5), "the movie's sound")
WaitFrames(420)  -- the movie runs 8.1 s; its end is noticed at the next input
MouseMove(420, 300)
assert(WaitUntil(function() return TopModalName() == "gamescreen" end, 20), "the movie did not end")
Click(400, 300)
assert(WaitUntil(function() return var("deck_ended") == 1 end, 200), "the deck did not come back")
for _, award in ipairs({ "garvo_flagwaver", "garvo_captaingarvo", "garvo_adventuregamer", "garvo_coincollector",
                        "garvo_skullcracker", "garvo_dashingescape", "garvo_maximumscore" }) do
  assert(SceneEval("game:HasAward('" .. award .. "')") == "true", "no award " .. award)
end
WaitFrames(2)
assert(FindWindow("score_text").text == "170", "the full score: " .. FindWindow("score_text").text)
assert(FindWindow("rank_text").text == "Captain", "the top rank: " .. FindWindow("rank_text").text)
assert(FindWindow("task_text").text == "Task: Sail away!", FindWindow("task_text").text)

-- With the voyage over, a bounce on the trampoline floats GARVO high over the
-- deck and down again where he stood.
Click(560, 450)
assert(WaitUntil(function() local _, hy = hero(); return hy < 300 end, 300), "GARVO did not float up")
assert(WaitUntil(function() return var("deck_ballooned") == 1 end, 300), "GARVO did not come down")
at(560, 530, "back on the trampoline")
assert(SceneEval("game:HasAward('garvo_ballooning')") == "true", "the ballooning award")
-- The beach, the vines, the chest, the trampoline, the flag, sailing and the float: seven of the twelve diary events.
assert(var("progress") == 58, "progress " .. var("progress"))
walkTo(300, 480)
at(300, 480, "walking again after the float")
assert(#DialogLog() == 0, "no error was reported: " .. ((DialogLog()[1] or {}).body or ""))
print("demo: jungle -> beach -> jungle -> chest -> deck -> the end")
TestExit(0)
