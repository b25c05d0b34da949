-- Close-ups that cannot be loaded: each is reported once in the error dialog,
-- no empty close-up is left over the room, the thread that waits for the
-- close-up to end goes on, and the room takes clicks again.
CreateNewUser("Tester")
StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" and scene ~= nil end, 20), "no game screen")
scene:ChainTo("room")
assert(WaitUntil(function() return game:GetCurrentScene() == "room" end, 20), "the room did not load")
WaitFrames(2)
local function postClicks() return game:Get("post_clicks") end
local cases = {
  { "nowhere", "nowhere: cannot open the file" },
  { "ghost", "quest/ghost/ghost.lua: cannot open the file" },
  { "broken", "quest/broken/broken.lua:2:" },
  { "failing", "quest/failing/failing.lua:1: the failing close-up breaks" },
  { "empty", "quest/empty/empty.lua: the script sets no scene_spec table" },
}
for i, c in ipairs(cases) do
  local before = #DialogLog()
  SceneEval("open('" .. c[1] .. "')")
  WaitFrames(5)
  local log = DialogLog()
  assert(#log == before + 1, c[1] .. ": expected one report, got " .. (#log - before))
  assert(log[#log].body:find(c[2], 1, true), c[1] .. ": " .. log[#log].body)
  assert(SceneEval("return tostring(scene:IsSubScene())") == "false", c[1] .. ": an empty close-up is left open")
  assert(SceneEval("return scene.post ~= nil") == "true", c[1] .. ": the active scene is not the room")
  assert(game:Get("waits_over") == i, c[1] .. ": the waiting thread did not go on")
  local clicks = postClicks()
  Click(400, 300)
  WaitFrames(3)
  assert(postClicks() == clicks + 1, c[1] .. ": the room does not take clicks")
end
-- A close-up that loads opens as ever.
SceneEval("open('gems')")
assert(WaitUntil(function() return SceneEval("return tostring(scene:IsSubScene())") == "true" end, 10), "no close-up")
assert(SceneEval("return scene.gem ~= nil") == "true")
print("close-ups that cannot load were reported and closed")
TestExit(0)
