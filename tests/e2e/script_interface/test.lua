-- A scene script drives its actors through their methods; the test script
-- chains to it from the front-end state and reads the results in the scene.
StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" and scene ~= nil end, 20), "no game screen")

-- The front-end state has the scene-level globals too.
local c = Color8888(255, 128, 0, 255)
assert(c.r == 1 and math.abs(c.g - 128 / 255) < 1e-6 and c.b == 0 and c.a == 1, "front-end Color8888")
assert(kVAlignCenter == 4 and kHAlignRight == 2, "alignment numbers")

scene:ChainTo("court")
assert(WaitUntil(function() return game:GetCurrentScene() == "court" end, 20), "the court did not load")

-- SceneEval answers the result through tostring, or nil for no result.
local function eval(text) return SceneEval(text) end
local function show(text) return tostring(SceneEval(text)) end
assert(WaitUntil(function() return eval("scene.hero.start") ~= nil end, 10), "the hero's command did not run")
assert(eval("scene.hero:GetMode() == MODE.CUTSCENE") == "true", "hero mode " .. show("scene.hero:GetMode()"))
assert(eval("scene.parrot:GetMode()") == "3", "parrot mode " .. show("scene.parrot:GetMode()"))
assert(eval("scene.hero.start") == "400,450", "hero start " .. show("scene.hero.start"))
local p = eval("local p = scene.parrot:GetPosition() return p.x .. ',' .. p.y")
assert(p == "250,420", "parrot at " .. p)
-- No animation is loaded, so none plays.
assert(eval("scene.hero.played") == "false", "played " .. show("scene.hero.played"))
-- Face turns step by step until the hero looks west.
assert(WaitUntil(function() return eval("scene.hero:GetCurFacing()") == "7" end, 10),
       "facing " .. show("scene.hero:GetCurFacing()"))

-- Both wait for a signal; the hero's passes on to the parrot.
WaitFrames(5)
assert(eval("scene.hero.signalled") == nil and eval("scene.parrot.woke") == nil, "woke without a signal: " .. show("scene.hero.signalled") .. " " .. show("scene.parrot.woke"))
eval("scene.hero:Signal()")
assert(WaitUntil(function() return eval("scene.parrot.woke") == "true" end, 10), "the parrot never woke")
assert(eval("scene.hero.signalled") == "true", "hero not signalled")

-- Scene-level values through the scene's own state.
assert(eval("math.abs(Color8888(255, 128, 0, 255).g - 128 / 255) < 1e-6") == "true", "scene Color8888")
assert(eval("scene:IsSubScene()") == "false", "main scene claims to be a sub-scene")
print("script interface ok")
TestExit(0)
