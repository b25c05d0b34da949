-- The cove, played with the mouse (and the arrow keys once): it comes in
-- from the corner while the music swells; GARVO shrinks up the sand; the sign
-- wears its words, the stone turtle is grey, the bat hangs head down; the
-- crab patrols, stops when clicked, talks angrily into the answers' box and
-- pinches; the right button, the arrows and the end of a pause have GARVO
-- react; the bottle asks without pausing and shows its note; the tide pool
-- opens in a window in the middle with a hermit crab strolling and talking;
-- the whirlpool asks with the game paused, and diving in ends the game.
local D = RequireHelper("demo_play")
local hero, near, played, pointAt, num = D.hero, D.near, D.played, D.pointAt, D.num
local function arrived() return SceneEval("scene.GARVO:AtTarget()") == "true" end
local function isGrey(r, g, b) return math.abs(r - g) <= 3 and math.abs(g - b) <= 3 end

D.newPlayer()
D.click("scenes")
assert(WaitUntil(function() return TopModalName() == "choosescene" end, 20), "no scene chooser")
D.click("button5")
WaitFrames(2)
D.click("go")
-- The first frame of the cove: small in the bottom right corner, nothing of
-- it up at the top left yet; the music quiet.
assert(WaitUntil(function() return TopModalName() == "gamescreen" and D.sceneIs("cove") end, 50), "no cove")
assert(SceneEval("scene:IsDrawEnvSlideDone()") == "false", "the cove does not slide in")
local r, g, b = PixelAt(100, 100)
local before = { r, g, b }
-- The music plays at a fifth of the player's level and swells to all of it.
local quiet = SoundGroupVolume(1)
assert(quiet > 0 and quiet < 0.2, "the music starts quiet: " .. quiet)
assert(WaitUntil(function() return SceneEval("scene:IsDrawEnvSlideDone()") == "true" end, 60), "the slide never ends")
WaitFrames(1)
r, g, b = PixelAt(100, 100)
assert(before[1] + before[2] + before[3] < 30, ("black round the small scene: %d %d %d"):format(before[1], before[2], before[3]))
assert(b > r + 50 and math.abs(b - before[3]) + math.abs(r - before[1]) > 40,
       ("the sky once it came in: %d %d %d, before %d %d %d"):format(r, g, b, before[1], before[2], before[3]))
assert(WaitUntil(function() return SceneEval("scene:IsMusicVolumeFadeDone()") == "true" end, 200), "no swell")
assert(SoundGroupVolume(1) > quiet * 2, "the music did not swell: " .. SoundGroupVolume(1))

-- Up the sand GARVO is smaller.
local low = num("scene.GARVO:GetBGScale()")
Click(350, 415)
assert(WaitUntil(arrived, 1500), "GARVO did not walk up the sand")
local high = num("scene.GARVO:GetBGScale()")
assert(low > 0.75 and high < 0.67 and high >= 0.6, ("room scale %.2f below, %.2f above"):format(low, high))

-- The sign's words are its picture: dark letters on the board.
local dark = 0
for x = 306, 454, 2 do
  for y = 296, 334, 2 do
    local pr, pg, pb = PixelAt(x, y)
    if pr + pg + pb < 250 then dark = dark + 1 end
  end
end
assert(dark > 40, "no words on the sign: " .. dark)
assert(pointAt(380, 315, "sign") == "sign", PointingText())
-- The turtle's shell in stone grey; the bat's body hanging under the rock.
r, g, b = PixelAt(520, 440)
assert(isGrey(r, g, b), ("the stone turtle %d %d %d"):format(r, g, b))
r, g, b = PixelAt(660, 146)
assert(r < 110 and b > r and g < r, ("the hanging bat %d %d %d"):format(r, g, b))
assert(SceneEval("scene.bat:GetCurFacing()") == tostring(num("DIR.N")), "the bat faces north")

-- The stone turtle's popup does not pause the game: no "where was I" after it.
Click(525, 450)
assert(WaitUntil(function() return TopModalName() == "popup" end, 1500), "no popup for the stone turtle")
assert(not IsPaused() and FindWindow("popuptitle").text == "A stone turtle", FindWindow("popuptitle").text)
ClearSoundLog()
D.click("popupok")
assert(WaitUntil(function() return TopModalName() == "gamescreen" end, 20), "the popup did not close")
WaitFrames(20)
assert(not played("audio/vox/garvo_where_was_i.ogg"), "the popup paused the game")

-- The arrow keys walk GARVO; the right button makes him look around.
Click(300, 470)
assert(WaitUntil(arrived, 1500), "GARVO did not walk back down")
local x0 = hero()
ClearSoundLog()
Key(-125)  -- right
assert(WaitUntil(function() return hero() > x0 + 60 end, 200), "the right arrow did not walk GARVO")
assert(WaitUntil(arrived, 1500))
RightClick(400, 450)
assert(WaitUntil(function() return played("audio/vox/garvo_look.ogg") end, 20), "the right button")
-- Back from the pause menu he speaks up.
D.click("MENUSPEC")
assert(WaitUntil(function() return TopModalName() == "pause" end, 10), "no pause menu")
ClearSoundLog()
D.click("resume")
assert(WaitUntil(function() return played("audio/vox/garvo_where_was_i.ogg") end, 20), "nothing after the pause")

-- The crab walks its patrol; a click stops it where it is, GARVO walks up,
-- and it talks, angry, into the answers' box.
local cx = num("scene.crab:GetPosition().x")
WaitFrames(20)
local cx2 = num("scene.crab:GetPosition().x")
assert(cx2 ~= cx, "the crab does not patrol")
local crabY = num("scene.crab:GetPosition().y")
Click(cx2, crabY - 20)
WaitFrames(2)
local stopped = num("scene.crab:GetPosition().x")
WaitFrames(10)
assert(num("scene.crab:GetPosition().x") == stopped, "the crab did not stop when clicked")
-- Its first words are in the box, as the box's one entry.
assert(WaitUntil(function() return FindWindow("CHOICEBOX").visible and FindWindow("answer0").text ==
                   "Pinch! Who walks on my sand?" end, 400), "the crab does not speak into the box: " ..
       FindWindow("answer0").text)
assert(SceneEval("scene.crab:GetEmotion()") == "angry", "the crab is not angry")
if TestEnv and TestEnv("GARVO_SHOTS") then Screenshot(TestEnv("GARVO_SHOTS") .. "_crab.png") end
assert(WaitUntil(function() return FindWindow("answer0").text == "What a lovely shell you have." end, 200),
       "the first answer: " .. FindWindow("answer0").text)
D.click("button0")
assert(WaitUntil(function() return SceneEval("game:Get('cove_crab_talked')") == "1" end, 400), "the talk did not end")
assert(SceneEval("scene.crab:GetEmotion()") == "", "the crab stays angry")
assert(WaitUntil(function() return num("scene.crab:GetPosition().x") ~= stopped end, 200), "the crab does not patrol on")

-- Walking into the crab on its patrol gets GARVO pinched (he bumps, it causes),
-- once: walking up to it for the talk may have done it already.
for i = 1, 8 do
  Click(i % 2 == 1 and 590 or 262, 505)
  if WaitUntil(function() return played("audio/vox/garvo_pinched.ogg") or arrived() end, 1500)
     and played("audio/vox/garvo_pinched.ogg") then break end
end
assert(played("audio/vox/garvo_pinched.ogg"), "the crab never pinched")
assert(played("audio/sfx/door_knock.ogg"), "no snap of the claws")
assert(WaitUntil(arrived, 1500))

-- The bottle: a question that does not stop the game, then the note.
assert(pointAt(320, 572, "bottle") == "bottle", PointingText())
Click(320, 572)
assert(WaitUntil(function() return TopModalName() == "yesno" end, 400), "the bottle asks nothing")
assert(not IsPaused(), "the bottle's question pauses the game")
assert(FindWindow("yesnobody").text == "There is a note inside. Read it?", FindWindow("yesnobody").text)
D.click("yes")
assert(WaitUntil(function() return TopModalName() == "survey" end, 50), "no note")
assert(FindWindow("surveybody").text:find("good hat", 1, true), FindWindow("surveybody").text)
assert(not IsPaused(), "the note pauses the game")
D.click("surveyok")
assert(WaitUntil(function() return TopModalName() == "gamescreen" end, 20), "the note did not close")

-- The cave: a survey with the game paused, and "where was I" once it closes.
assert(pointAt(720, 320, "cave") == "cave", PointingText())
Click(720, 320)
assert(WaitUntil(function() return TopModalName() == "survey" end, 1500), "the cave shows nothing")
assert(IsPaused(), "the cave's survey does not pause the game")
assert(FindWindow("surveytitle").text == "The cave", FindWindow("surveytitle").text)
ClearSoundLog()
D.click("surveyok")
assert(WaitUntil(function() return TopModalName() == "gamescreen" and not IsPaused() end, 20), "the survey did not close")
assert(WaitUntil(function() return played("audio/vox/garvo_where_was_i.ogg") end, 20), "no end of a pause after it")
assert(WaitUntil(arrived, 300))

-- The tide pool: a close-up in a 400 x 300 window in the middle; the hermit
-- crab strolls and talks there, answers a click, and a click outside goes back.
assert(pointAt(150, 520, "tide pool") == "tide pool", PointingText())
Click(150, 520)
assert(WaitUntil(function() return SceneEval("scene:IsSubScene()") == "true" end, 1500), "the pool did not open")
WaitFrames(3)
local w = FindWindow("subgame")
assert(w.x == 200 and w.y == 100 and w.w == 400 and w.h == 300, ("the close-up's window %d,%d %dx%d"):format(w.x, w.y, w.w, w.h))
-- It walks to the shell (WalkTo another actor), and talks there.
assert(WaitUntil(function()
  return near(num("scene.hermit:GetPosition().x"), num("scene.hermit:GetPosition().y"), 440, 305, 2)
end, 400), "the hermit does not stroll to the shell")
assert(WaitUntil(function() return SceneEval("scene.hermit:TestFlag(AFLAG.AFLAG_TALKING)") == "true" end, 400),
       "the hermit does not talk")
local sx, sy = num("scene.hermit:GetScreenPosition().x"), num("scene.hermit:GetScreenPosition().y")
assert(sx > 200 and sx < 600 and sy > 100 and sy < 400, ("the hermit drawn at %d,%d"):format(sx, sy))
assert(pointAt(sx, sy - 12, "hermit crab") == "hermit crab", "pointing at the hermit: " .. PointingText())
Click(sx, sy - 12)
assert(WaitUntil(function() return SceneEval("game:Get('pool_hermit_greeted')") == "1" end, 20), "the hermit heard no click")
WaitFrames(5)
if TestEnv and TestEnv("GARVO_SHOTS") then Screenshot(TestEnv("GARVO_SHOTS") .. "_pool.png") end
Click(250, 130)
assert(WaitUntil(function() return SceneEval("scene:IsSubScene()") ~= "true" end, 50), "the pool did not close")

-- The whirlpool asks with the game paused; "Better not" keeps playing, "Dive" ends the game.
Click(140, 300)
assert(WaitUntil(function() return TopModalName() == "yesno" end, 500), "the whirlpool asks nothing")
assert(IsPaused(), "the whirlpool's question does not pause the game")
ClearSoundLog()
D.click("no")
assert(WaitUntil(function() return TopModalName() == "gamescreen" and not IsPaused() end, 20), "still asking")
assert(WaitUntil(function() return played("audio/vox/garvo_where_was_i.ogg") end, 20), "no end of a pause after it")
WaitFrames(20)
assert(TopModalName() == "gamescreen", "the game ended on no")
Click(140, 300)
assert(WaitUntil(function() return TopModalName() == "yesno" end, 500), "the whirlpool asks nothing the second time")
D.click("yes")
assert(WaitUntil(function() return TopModalName() == "mainmenu" end, 50), "diving in did not end the game")
for _, d in ipairs(DialogLog()) do assert(d.file ~= "scripts/error.lua", "an error: " .. d.body) end
print("the cove: slide, music fade, room scale, sign, statue, bat, crab, handlers, bottle, pool, whirlpool")
TestExit(0)
