-- A scene whose three actors yield on delays and signals: the order of what
-- they log, as the game screen's steps run them; then a scene that does not compile.
StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" end, 10), "the game screen opened")
assert(scene, "the front end sees the main scene")
scene:ChainTo("ship")
local function log() return game:GetString("actorlog") end
assert(WaitUntil(function() return log():find("c3") ~= nil end, 300), "the captain finished: " .. log())
WaitFrames(10)
local want = "c1,p1,m1,m2,c2,p2,p3,m3,c3"
assert(log() == want, "actor order " .. log() .. ", expected " .. want)
assert(#DialogLog() == 0, "no script error was reported")

-- A chain to a scene script that does not compile: one report naming the file
-- and line, the ship stays, and the game screen is still there once the dialog is closed.
scene:ChainTo("wreck")
local function loadReport()
  for _, d in ipairs(DialogLog()) do
    if d.title == "#ChainTo" and d.body:find("quest/wreck.lua:%d") then return d end
  end
end
assert(WaitUntil(function() return loadReport() ~= nil end, 50), "the broken scene was reported")
assert(WaitUntil(function() return TopModalName() == "errordialog" end, 10), "the error dialog is up")
local ok = FindWindow("ok")
Click(ok.x + 5, ok.y + 5)
assert(WaitUntil(function() return TopModalName() == "gamescreen" end, 10), "back on the game screen")
assert(IsGameRunning(), "the game goes on")
assert(game:GetCurrentScene() == "ship", "the ship stays: " .. tostring(game:GetCurrentScene()))
print("actor threads ok")
TestExit(0)
