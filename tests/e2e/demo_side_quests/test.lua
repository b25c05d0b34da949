-- The demo's side quests, played with clicks only: a new player opens the
-- chest from the scene chooser and takes the pieces of eight, is back in the
-- jungle and rides the turtle in the pool, goes down to the beach for the
-- crackers and into the tavern, feeds the parrot, sings for the keeper and
-- tells him a joke, buys his hat with the pieces of eight, and reads it all
-- in the diary.
local D = RequireHelper("demo_play")
local centre, num, hero, camera, near, sceneIs, var, played, pointAt = D.centre, D.num, D.hero, D.camera, D.near,
    D.sceneIs, D.var, D.played, D.pointAt
local function has(key) return SceneEval("BAG_INV:CheckInventory('" .. key .. "')") == "true" end
local function award(name) return SceneEval("game:HasAward('" .. name .. "')") == "true" end
local function arrived() return SceneEval("scene.GARVO:AtTarget()") == "true" end
-- Takes the bag's item with this key in hand (the strip shows the items in key order).
local function take(key)
  local i = SceneEval("BAG_INV:GetInventoryIndex('" .. key .. "')")
  Click(centre(FindWindow("BAG_INV_obj_" .. i)))
  assert(WaitUntil(function() return SceneEval("game:GetInvUsage()") == key end, 10), "the " .. key .. " are not in hand")
end

-- A new player; the scene chooser opens the chest on its own.
D.newPlayer()
D.openFromChooser("button4", "chest")

-- 5 2 7 to 8 8 8, the gold, and back to the jungle.
for _, turn in ipairs({ { 340, 3 }, { 400, 6 }, { 460, 1 } }) do
  for _ = 1, turn[2] do
    Click(turn[1], 320)
    WaitFrames(2)
  end
end
assert(WaitUntil(function() return var("chest_open") == 1 end, 20), "the chest did not open")
Click(400, 150)
assert(WaitUntil(function() return sceneIs("jungle") end, 100), "the chest did not go back to the jungle")
WaitFrames(2)
assert(has("pieces_o_eight") and var("pieces_o_eight_found") == 8, "eight pieces of eight found")

-- The turtle: named in the pool; GARVO climbs on, it swims him across and
-- back, and he steps ashore where he got on.
assert(pointAt(555, 435, "turtle") == "turtle", "pointing at the turtle: " .. PointingText())
ClearSoundLog()
Click(555, 435)
assert(WaitUntil(function() return hero() >= 640 end, 600), "the turtle did not carry GARVO across the pool")
local _, ry = hero()
assert(ry < 430, "GARVO rides on the shell, at y " .. ry)
assert(WaitUntil(function() return var("jungle_turtle_ridden") == 1 end, 300), "the ride did not end")
local x, y = hero()
assert(near(x, y, 470, 440, 1), "GARVO stepped ashore at " .. x .. "," .. y)
assert(award("garvo_turtlesteed") and played("audio/sfx/splash.ogg"), "the turtle's award and splash")
WaitFrames(2)
assert(SceneEval("scene.turtle:GetPosition().x") == "500", "the turtle swam home")
Click(420, 520)
assert(WaitUntil(arrived, 300), "GARVO does not walk after the ride")

-- Down to the beach for the crackers, then along to the tavern.
Click(500, 500)
assert(WaitUntil(function() return sceneIs("beach") end, 500), "the path did not lead to the beach")
WaitFrames(2)
assert(pointAt(500, 470, "crackers") == "crackers", "pointing at the crackers: " .. PointingText())
Click(500, 470)
assert(WaitUntil(function() return has("crackers") end, 900), "the crackers were not picked up")
assert(var("crackers_found") == 1, "one box of crackers found")
for _ = 1, 6 do
  if 1395 - camera() < 700 then break end
  Click(780, 440)
  assert(WaitUntil(arrived, 500), "GARVO did not walk east")
end
Click(1395 - camera(), 340)
assert(WaitUntil(function() return sceneIs("tavern") end, 500), "the door did not lead to the tavern")
WaitFrames(2)

-- The parrot on its perch squawks for crackers in its Speex voice ...
assert(pointAt(220, 250, "parrot") == "parrot", "pointing at the parrot: " .. PointingText())
ClearSoundLog()
Click(220, 250)
assert(WaitUntil(function() return played("audio/vox/parrot_hello.spx") end, 300), "the parrot's squawk")
x, y = hero()
assert(near(x, y, 265, 444, 2), "GARVO stands below the perch, at " .. x .. "," .. y)
assert(SceneEval("scene.parrot:TestFlag(AFLAG.AFLAG_TALKING)") == "true", "the parrot talks")

-- ... and gets them: it flaps, thanks GARVO and tells him where the flag is.
take("crackers")
assert(pointAt(220, 250, "Use crackers on parrot") == "Use crackers on parrot", "using the crackers: " .. PointingText())
ClearSoundLog()
Click(220, 250)
assert(WaitUntil(function() return var("parrot_fed") == 1 end, 100), "the parrot was not fed")
assert(not has("crackers") and var("crackers_used") == 1, "the crackers went to the parrot")
assert(SceneEval("scene.parrot:TestFlag(AFLAG.AFLAG_SPECIAL_ANIM)") == "true", "the parrot flaps")
assert(WaitUntil(function() return award("garvo_crackerpacker") end, 900), "no award for the crackers")
assert(played("audio/vox/parrot_thanks.spx") and played("audio/vox/parrot_hint.spx"), "the parrot's thanks and hint")

-- Two talks with the keeper: GARVO sings, then, still standing at the counter,
-- greets him again while he mutters (the click that stops the muttering is the
-- greeting too) and tells a joke. The talk ends in muttering that the next
-- click stops.
local function talk(button, awardName)
  Click(600, 300)
  assert(WaitUntil(function() return FindWindow("CHOICEBOX").visible and FindWindow("CHOICEBOX").y == 300 end, 900),
         "the keeper offers no answers")
  ClearSoundLog()
  Click(centre(FindWindow(button)))
  assert(WaitUntil(function() return award(awardName) end, 900), "no award " .. awardName)
end
talk("button2", "garvo_yohoho")
assert(SceneEval("game:GetString('conv')") == "sing", "GARVO sang")
assert(WaitUntil(function() return played("audio/vox/keeper_mutter.ogg") end, 300), "the keeper does not mutter")
x, y = hero()
assert(near(x, y, 600, 440, 2), "GARVO still stands at the counter, at " .. x .. "," .. y)
talk("button3", "garvo_clownpirate")
assert(SceneEval("game:GetString('conv')") == "joke", "GARVO joked")
assert(var("keeper_greeted") == 2, "greeted twice: " .. var("keeper_greeted"))
assert(WaitUntil(function() return played("audio/vox/keeper_mutter.ogg") end, 300), "the keeper does not mutter")
Click(400, 540)
assert(WaitUntil(arrived, 300), "GARVO did not walk off")

-- The pieces of eight buy the keeper's hat, and in it GARVO passes for a captain.
take("pieces_o_eight")
local useText = "Use piece of eight on tavern keeper"
assert(pointAt(600, 300, useText) == useText, "using the pieces of eight: " .. PointingText())
ClearSoundLog()
Click(600, 300)
assert(WaitUntil(function() return has("hat") end, 900), "no hat")
assert(not has("pieces_o_eight") and var("pieces_o_eight_used") == 8, "the eight pieces were spent")
assert(played("audio/sfx/coin.ogg"), "the coins change hands")
assert(WaitUntil(function() return award("garvo_masquerade") end, 900), "no award for the hat")
assert(WaitUntil(function() return SceneEval("scene.GARVO:GetMode()") == SceneEval("MODE.FOLLOWCLICKS") end, 50),
       "GARVO is not free again")

-- The diary pulses with news; its page lists what happened, five to a page.
assert(var("flash_diary") == 1, "the diary button does not pulse")
Click(centre(FindWindow("DiaryButton")))
assert(WaitUntil(function() return TopModalName() == "diary" end, 20), "the diary did not open")
assert(var("flash_diary") == 0, "the pulse goes on with the diary open")
local expect = {
  "Opened the old chest in the jungle: pieces of eight!",
  "Rode a turtle across the pool under the waterfall.",
  "Woke up on the beach, shipwrecked. Again.",
  "Found crackers in the sand. Somebody will love these.",
  "Fed the tavern parrot. It says the flag is on the mast.",
  "Bought the keeper's old captain's hat with eight pieces of eight.",
}
for i, text in ipairs(expect) do
  assert(FindWindow("entry" .. i).text == text, "entry " .. i .. ": " .. tostring(FindWindow("entry" .. i).text))
end
assert(FindWindow("diary_page1").visible and not FindWindow("diary_page2").visible, "the first page shows")
assert(FindWindow("pagenumber1").text == "1 / 2", FindWindow("pagenumber1").text)
Click(centre(FindWindow("next")))
assert(WaitUntil(function() return FindWindow("diary_page2").visible end, 10), "the page did not turn")
assert(not FindWindow("diary_page1").visible, "both pages show")
Click(centre(FindWindow("next")))  -- the last page stays
WaitFrames(2)
assert(FindWindow("diary_page2").visible, "turned past the last page")
Click(centre(FindWindow("close")))
assert(WaitUntil(function() return TopModalName() == "gamescreen" end, 20), "the diary did not close")

for _, a in ipairs({ "garvo_treasure", "garvo_coincollector", "garvo_skullcracker", "garvo_turtlesteed",
                     "garvo_crackerpacker", "garvo_yohoho", "garvo_clownpirate", "garvo_masquerade" }) do
  assert(award(a), "no award " .. a)
end
assert(var("progress") == 50, "six of the twelve diary events make half the voyage: " .. var("progress"))
assert(#DialogLog() == 0, "no error was reported: " .. ((DialogLog()[1] or {}).body or ""))
print("side quests: chest -> jungle turtle -> beach -> tavern parrot, songs, jokes, hat -> diary")
TestExit(0)
