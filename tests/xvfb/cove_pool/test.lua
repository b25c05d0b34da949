-- The cove's tide pool in a real window under an X server: from the scene
-- chooser into the cove, a click on the pool opens the close-up in a window
-- of 400 x 300 in the middle of the screen, drawn there with the cove around
-- it; the hermit crab walks in it and answers a click where it is drawn, and
-- a click outside the window goes back to the cove.
-- GARVO_SHOTS=<prefix> keeps the screenshot as <prefix>_pool.png.
assert(TestEnv("DISPLAY"), "no X display")
local keep = TestEnv("GARVO_SHOTS")
local shot = "user:pool.png"
local D = RequireHelper("e2e/demo_play")
local num = D.num
local function inSub() return SceneEval("scene:IsSubScene()") == "true" end

D.newPlayer("Tester", 5)
D.openFromChooser("button5", "cove", 5)
assert(WaitUntil(function() return SceneEval("scene:IsDrawEnvSlideDone()") == "true" end, 300), "the cove did not come in")
MouseMove(150, 520)
assert(WaitUntil(function() return PointingText() == "tide pool" end, 50), "pointing at the pool: " .. PointingText())
Click(150, 520)
assert(WaitUntil(inSub, 2000), "the pool did not open")
-- Let its fade-in finish, then look.
WaitUntil(function() return SceneEval("scene:IsFadeDone()") == "true" end, 300)
WaitFrames(3)
local w = FindWindow("subgame")
assert(w.x == 200 and w.y == 100 and w.w == 400 and w.h == 300, ("the close-up's window %d,%d %dx%d"):format(w.x, w.y, w.w, w.h))
-- Inside: the pool's water; outside: the cove's sky and sand, still drawn.
local r, g, b = PixelAt(400, 170)
assert(b > r + 60 and b > 140, ("the pool's water %d %d %d"):format(r, g, b))
r, g, b = PixelAt(100, 100)
assert(b > r + 50, ("the cove's sky beside it %d %d %d"):format(r, g, b))
r, g, b = PixelAt(700, 560)
assert(r > 200 and g > 170, ("the cove's sand below it %d %d %d"):format(r, g, b))
assert(Screenshot(shot) ~= false, "screenshot " .. shot)
assert((ReadFile(shot) or ""):sub(1, 4) == "\137PNG", shot .. " is not a PNG")
if keep then Screenshot(keep .. "_pool.png") end

-- The hermit strolls; a click where it is drawn reaches it.
local hx = num("scene.hermit:GetPosition().x")
assert(WaitUntil(function() return math.abs(num("scene.hermit:GetPosition().x") - hx) > 20 end, 1000),
       "the hermit does not walk")
local sx, sy = num("scene.hermit:GetScreenPosition().x"), num("scene.hermit:GetScreenPosition().y")
Click(sx, sy - 12)
assert(WaitUntil(function() return SceneEval("game:Get('pool_hermit_greeted')") == "1" end, 100),
       "a click on the hermit did not reach it")
Click(250, 130)
assert(WaitUntil(function() return not inSub() end, 200), "a click beside the hermit did not close the pool")
for _, d in ipairs(DialogLog()) do assert(d.file ~= "scripts/error.lua", "an error: " .. d.body) end
print("the tide pool's close-up in a real window")
TestExit(0)
