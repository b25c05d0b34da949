-- Scripts that never let a frame end are stopped with an error after the time
-- limit (one second here, by the setting), in the front end and in a scene, and
-- the game goes on. Catching the error does not keep a script going, and the
-- limit holds inside the string library's pattern matching too. A script that
-- asks for more memory than its state may hold (64 MB here) fails with a report.
local D = RequireHelper("demo_play")
local function reported(text)
  for _, d in ipairs(DialogLog()) do
    if (d.body or ""):find(text, 1, true) then return true end
  end
  return false
end
local function bodies()
  local t = {}
  for _, d in ipairs(DialogLog()) do t[#t + 1] = tostring(d.body) end
  return table.concat(t, " | ")
end

-- The front end: a thread that catches every error ends all the same, reported at its loop.
StartThread(function() while true do pcall(function() while true do end end) end end)
assert(WaitUntil(function() return reported("test.lua:20: the script ran for more than 1 seconds") end, 20),
       "the front end's loop is not reported where it is: " .. bodies())
assert(WaitUntil(function() return TopModalName() == "error" end, 20), "no error dialog")
Click(D.centre(FindWindow("errorok")))
assert(WaitUntil(function() return TopModalName() ~= "error" end, 20), "the error dialog did not close")

D.newPlayer()
Click(D.centre(FindWindow("play")))
assert(WaitUntil(function() return TopModalName() == "gamescreen" and D.sceneIs("beach") end, 50), "the beach did not open")
WaitFrames(2)
-- An actor's thread that loops: its error is reported like any other, and the scene goes on.
SceneEval("scene.rock:StartProc(function(a) while true do end end)")
assert(WaitUntil(function() return reported("a loop that never ends") end, 400), "the rock's loop was not reported")
assert(SceneEval("return 1 + 1") == "2", "the scene state is alive")
-- One that catches the error in a loop, and one stuck in a pattern that backtracks for ever.
local dodges = {
  { "pcall", "while true do pcall(function() while true do end end) end" },
  { "pattern", "string.find(string.rep('a', 40), string.rep('a*', 20) .. 'b')" },
}
for _, d in ipairs(dodges) do
  local before = #DialogLog()
  SceneEval("scene.rock:StartProc(function(a) " .. d[2] .. " end)")
  assert(WaitUntil(function()
    local log = DialogLog()
    for i = before + 1, #log do
      if (log[i].body or ""):find("a loop that never ends", 1, true) then return true end
    end
    return false
  end, 400), "the " .. d[1] .. " dodge was not stopped: " .. bodies())
  assert(SceneEval("return 2 + 2") == "4", "the scene state is alive after the " .. d[1] .. " dodge")
  WaitFrames(3)
end
local before = #DialogLog()
SceneEval("scene.rock:StartProc(function(a) local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 100000) .. i end end)")
assert(WaitUntil(function()
  local log = DialogLog()
  for i = before + 1, #log do
    if (log[i].body or ""):find("not enough memory", 1, true) then return true end
  end
  return false
end, 200), "the greedy thread was not reported: " .. bodies())
assert(SceneEval("return #string.rep('y', 1000000)") == "1000000", "the scene state has its room again")
TestExit(0)
