-- The metrics rows of a player's clicks name the scene they happened in: the
-- beach for the parrot and its crackers, the close-up for the gem and for the
-- answer given there.
StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" and scene ~= nil end, 20), "no game screen")
scene:ChainTo("beach")
assert(WaitUntil(function() return game:GetCurrentScene() == "beach" end, 20), "the beach did not load")
WaitFrames(2)
local function log() return game:GetString("actorlog") end

Click(600, 420)
assert(WaitUntil(function() return log() == "click:parrot" end, 10), "the parrot: " .. log())
SceneEval("scene:ChainToSubScene('gems')")
assert(WaitUntil(function() return SceneEval("return scene:IsSubScene()") == "true" end, 20), "no close-up")
WaitFrames(2)
Click(300, 200)
assert(WaitUntil(function() return log() == "click:parrot,click:gem" end, 10), "the gem: " .. log())
local box
assert(WaitUntil(function() box = FindWindow("button0"); return box and box.visible and FindWindow("CHOICEBOX").y == 412 end, 100),
       "the answers were not offered")
Click(box.x + 100, box.y + 18)
assert(WaitUntil(function() return log() == "click:parrot,click:gem,answer:rum" end, 20), "the answer: " .. log())

local csv = assert(ReadFile("user:metrics.csv"), "no metrics file")
local rows = {}
for row in csv:gmatch("[^\n]+") do
  local record = row:match("^(%a+),")
  if record == "ItemPickUp" or record == "InteractWithCharacter" or record == "ClickedChoice" then rows[#rows + 1] = row end
end
local want = { "InteractWithCharacter,beach,parrot", "ItemPickUp,beach,crackers", "InteractWithCharacter,gems,gem",
               "ItemPickUp,gems,gem", "ClickedChoice,gems,rum" }
assert(#rows == #want, "rows:\n" .. table.concat(rows, "\n"))
for i, w in ipairs(want) do assert(rows[i] == w, "row " .. i .. ": " .. rows[i] .. ", expected " .. w) end
print("metrics rows ok")
TestExit(0)
