-- The chest's close-up in a real window under an X server: from the scene
-- chooser into the jungle, a click on the chest opens the close-up in its own
-- window over the jungle (its dials drawn there, its pointing text shown), a
-- click on a dial turns it, and a click beside the chest closes it again.
-- GARVO_SHOTS=<prefix> keeps the screenshot as <prefix>_closeup.png.
assert(TestEnv("DISPLAY"), "no X display")
local keep = TestEnv("GARVO_SHOTS")
local shot = "user:closeup.png"
local D = RequireHelper("e2e/demo_play")
local centre = D.centre
local function inSub() return SceneEval("scene:IsSubScene()") == "true" end

D.newPlayer("Tester", 5)
D.openFromChooser("button2", "jungle", 5)
WaitFrames(3)

MouseMove(300, 420)
assert(WaitUntil(function() return PointingText() == "old chest" end, 50), "pointing at the chest: " .. PointingText())
Click(300, 420)
assert(WaitUntil(inSub, 1000), "the close-up did not open")
-- Let its fade-in finish, then look.
WaitUntil(function() return SceneEval("scene:IsFadeDone()") == "true" end, 200)
MouseMove(400, 200)
assert(WaitUntil(function() return PointingText() == "lid, carved: 8 8 8" end, 50), "pointing at the lid: " .. PointingText())
WaitFrames(3)
-- The first dial's light face, and the top bar of its "5" (drawn by the dial
-- actor: the background's dials are blank).
local r, g, b = PixelAt(322, 300)
assert(r > 200 and g > 200 and b > 180, ("the dial's face %d %d %d"):format(r, g, b))
r, g, b = PixelAt(340, 307)
assert(r + g + b < 200, ("the dial's digit %d %d %d"):format(r, g, b))
assert(Screenshot(shot) ~= false, "screenshot " .. shot)
assert((ReadFile(shot) or ""):sub(1, 4) == "\137PNG", shot .. " is not a PNG")
if keep then Screenshot(keep .. "_closeup.png") end

Click(340, 320)
assert(WaitUntil(function() return SceneEval("game:GetString('chest_dials')") == "627" end, 50),
       "the dial did not turn: " .. SceneEval("game:GetString('chest_dials')"))
Click(50, 50)
assert(WaitUntil(function() return not inSub() end, 100), "a click beside the chest did not close it")
assert(WaitUntil(function() return SceneEval("game:Get('chest_visits')") == "1" end, 100), "GARVO did not go on")
assert(#DialogLog() == 0, "no error was reported: " .. ((DialogLog()[1] or {}).body or ""))
print("the chest's close-up in a real window")
TestExit(0)
