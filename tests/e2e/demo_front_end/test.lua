-- The demo's front end, played with the mouse: the parrot on the title flaps
-- and tells a tip under the pointer; "Resume" with nothing saved says so and
-- starts nothing; the privacy link opens the publisher's page; the awards
-- screen drops its parchment in with a fanfare, shows every award's title
-- and hint (the arrows turn twelve pages, the medals reach all fifteen), with
-- sparks bursting over it; the activities start the trampoline practice in a
-- game screen named "gametop", whose pause menu goes back either to the
-- activities or to the main menu, and whose third bounce ends the practice.
local D = RequireHelper("demo_play")
local played = D.played

D.newPlayer()
WaitFrames(5)

-- The parrot (a menu sprite) sits on the title's last letter: red body, and a
-- wing that flaps between yellow and the sky behind it.
local r, g, b = PixelAt(636, 125)
assert(r > 180 and g < 90 and b < 90, ("the parrot's red body %d %d %d"):format(r, g, b))
local wing = {}
for _ = 1, 8 do
  local wr, wg, wb = PixelAt(665, 128)
  wing[wr > 200 and wg > 180 and wb < 100 and "up" or "down"] = true
  WaitFrames(3)
end
assert(wing.up and wing.down, "the parrot flaps its wing")
-- Its tip shows while the pointer is on it (a rollover window), and goes with it.
assert(not FindWindow("parrottip").visible, "no tip before the pointer comes")
MouseMove(640, 130)
assert(WaitUntil(function() return FindWindow("parrottip").visible end, 5), "the parrot's tip")
assert(FindWindow("parrottip").text == "Squawk! New game starts the voyage!", FindWindow("parrottip").text)
MouseMove(400, 560)
assert(WaitUntil(function() return not FindWindow("parrottip").visible end, 5), "the tip stays after the pointer left")

-- Nothing saved yet: "Resume" starts nothing and says why.
D.click("resume_game")
WaitFrames(5)
assert(TopModalName() == "mainmenu", "resume without a saved game opened " .. TopModalName())
assert(FindWindow("notice").text == "There is no saved voyage yet: start a new game.", FindWindow("notice").text)

-- The privacy policy opens in the browser.
D.click("privacy")
WaitFrames(2)
assert(OpenedUrls()[1] == "https://example.org/privacy", "the privacy page: " .. tostring(OpenedUrls()[1]))

-- The awards: the parchment is an animated window that drops in from above
-- and plays the fanfare once it is down.
ClearSoundLog()
D.click("showawards")
assert(WaitUntil(function() return TopModalName() == "awards" end, 10), "no awards screen")
assert(FindWindow("transition").y < 0, "the parchment starts above the screen")
assert(played("audio/sfx/window_in.ogg") and not played("audio/sfx/award.ogg"), "the drop starts with its sound")
assert(WaitUntil(function() return FindWindow("transition").y == 80 end, 100), "the parchment did not come down")
assert(WaitUntil(function() return played("audio/sfx/award.ogg") end, 5), "no fanfare once it is down")

local function page(title, body)
  assert(WaitUntil(function() return FindWindow("item_title").text == title end, 5),
         ("page %q, shown %q"):format(title, FindWindow("item_title").text))
  assert(FindWindow("item_body").text == body, ("%s: %q"):format(title, FindWindow("item_body").text))
end
-- Nothing earned yet: each page shows the award's hint.
page("Coin Collector", "Shiny things want finding.")
D.click("nextaward")
page("Cracker Packer", "Somebody on this island is peckish.")
Key(-127)  -- the down arrow turns on, the up arrow back
page("Flag Waver", GetString("garvo_flagwaver_teaser"))
Key(-128)
page("Cracker Packer", "Somebody on this island is peckish.")
-- Twelve pages and no more: on past the end the twelfth award stays.
for _ = 1, 14 do
  D.click("nextaward")
  WaitFrames(1)
end
page(GetString("garvo_clownpirate_title"), GetString("garvo_clownpirate_teaser"))
-- The medals show every award, the three past the twelfth page included.
for i, award in ipairs({ "garvo_coincollector", "garvo_crackerpacker", "garvo_flagwaver", "garvo_maximumscore",
                         "garvo_dashingescape", "garvo_yohoho", "garvo_masquerade", "garvo_captaingarvo",
                         "garvo_treasure", "garvo_turtlesteed", "garvo_inventtrampoline", "garvo_clownpirate",
                         "garvo_skullcracker", "garvo_ballooning", "garvo_adventuregamer" }) do
  D.click("medal" .. i)
  page(GetString(award .. "_title"), GetString(award .. "_teaser"))
  assert(not GetString(award .. "_title"):find("#####", 1, true), award .. " has a title")
end
-- Sparks burst over the parchment's left corner (a child effect of the
-- effect window), where the wooden frame is dark otherwise.
local function brightest()
  local m = 0
  for dx = -6, 6, 3 do
    for dy = -6, 6, 3 do
      local _, _, pb = PixelAt(220 + dx, 100 + dy)
      m = math.max(m, pb)
    end
  end
  return m
end
assert(WaitUntil(function() return brightest() > 240 end, 150), "no burst of sparks over the parchment")
D.click("back")
assert(WaitUntil(function() return TopModalName() == "mainmenu" end, 10), "the awards did not close")

-- The activities: the picture's tip, then the practice in "gametop".
D.click("activities")
assert(WaitUntil(function() return TopModalName() == "activities" end, 10), "no activities menu")
MouseMove(180, 180)
assert(WaitUntil(function() return FindWindow("activitytip").visible end, 5), "the activity's tip")
assert(FindWindow("activitytip").text == "Bounce three times on the ship's trampoline.", FindWindow("activitytip").text)
local function startPractice()
  D.click("bounce")
  assert(WaitUntil(function() return TopModalName() == "gametop" end, 20), "the practice did not start")
  assert(WaitUntil(function() return SceneEval("scene.GARVO ~= nil") == "true" end, 10), "no GARVO in the practice")
  WaitFrames(2)
end
local function pauseAndClick(button)
  D.click("MENUSPEC")
  assert(WaitUntil(function() return TopModalName() == "pause" end, 10), "no pause menu")
  D.click(button)
end
startPractice()
assert(SceneEval("scene.trampoline ~= nil") == "true", "the practice has its trampoline")
pauseAndClick("quittolast")
assert(WaitUntil(function() return TopModalName() == "activities" end, 10), "Back did not come back to the activities")
startPractice()
pauseAndClick("quittomenu")
assert(WaitUntil(function() return TopModalName() == "mainmenu" end, 10), "Main menu did not go to the main menu")

-- Three bounces end the practice back in the activities.
D.click("activities")
assert(WaitUntil(function() return TopModalName() == "activities" end, 10), "no activities menu")
startPractice()
ClearSoundLog()
for n = 1, 3 do
  Click(560, 450)
  assert(WaitUntil(function() return SceneEval("game:GetString('update_task_text_value')") == "task_bounce_" .. n end,
                   600), "bounce " .. n)
end
assert(played("audio/sfx/trampoline.ogg"), "the trampoline's boing")
assert(WaitUntil(function() return TopModalName() == "activities" end, 300), "the practice did not end")
print("the front end: menu sprite, rollover, resume, privacy, awards, activities")
TestExit(0)
