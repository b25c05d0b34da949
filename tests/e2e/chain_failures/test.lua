-- Chains to scenes that cannot be loaded: each is reported once in the error
-- dialog, the player stays in the dock, and the saved game keeps naming the
-- dock (test2.lua reads it back). A scene script that fails as it runs runs
-- once: its error is reported from that run.
CreateNewUser("Tester")
StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" and scene ~= nil end, 20), "no game screen")
scene:ChainTo("dock")
assert(WaitUntil(function() return game:GetCurrentScene() == "dock" end, 20), "the dock did not load")
WaitFrames(2)
assert(game:Get("dock_loads") == 1)
local cases = {
  { "nowhere", "ChainTo", "the scene 'nowhere' cannot be loaded (nowhere: cannot open the file)" },
  { "ghost", "ChainTo", "quest/ghost/ghost.lua: cannot open the file" },
  { "broken", "ChainTo", "quest/broken/broken.lua:2:" },
  { "settings.xml", "ChainTo", "the scene 'settings.xml' cannot be loaded (settings.xml:1:" },
  { "failing", "script execute", "quest/failing/failing.lua:2: the failing scene breaks" },
  { "empty", "script load", "quest/empty/empty.lua: the script sets no scene_spec table" },
}
for _, c in ipairs(cases) do
  local before = #DialogLog()
  scene:ChainTo(c[1])
  WaitFrames(5)
  local log = DialogLog()
  assert(#log == before + 1, c[1] .. ": expected one report, got " .. (#log - before))
  local d = log[#log]
  assert(d.file == "scripts/error.lua" and d.title == "#" .. c[2], c[1] .. ": title " .. tostring(d.title))
  assert(d.body:find(c[3], 1, true), c[1] .. ": " .. d.body)
  assert(game:GetCurrentScene() == "dock", c[1] .. ": the game is in " .. tostring(game:GetCurrentScene()))
  assert(SceneEval("return scene.post ~= nil") == "true", c[1] .. ": the dock has no post")
end
assert(game:Get("failing_runs") == 1, "the failing scene ran " .. game:Get("failing_runs") .. " times")
-- The dock keeps working: a chain to a good scene goes on as ever.
scene:ChainTo("hut")
assert(WaitUntil(function() return game:GetCurrentScene() == "hut" end, 20), "the hut did not load")
scene:ChainTo("dock")
assert(WaitUntil(function() return game:GetCurrentScene() == "dock" end, 20), "back to the dock")
print("chains to scenes that cannot load were reported")
TestExit(0)
