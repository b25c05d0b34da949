-- A conversation as a player has it: the keeper speaks his voice line with its
-- text, offers three answers, the click on the second stores "conv" and his
-- thread goes on; his background muttering stops at the player's next click.
StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" end, 10), "the game screen opened")
scene:ChainTo("inn")
local function progress() return game:GetString("progress") end
local function keeper(expr) return SceneEval("return scene.keeper:" .. expr) end

local function voiceStarted()
  for _, s in ipairs(SoundLog()) do
    if s.name == "audio/vox/keeper_hello.ogg" and s.group == 3 then return s end
  end
end
assert(WaitUntil(function() return voiceStarted() ~= nil end, 50), "the keeper's voice line plays")
assert(keeper("TestFlag(AFLAG.AFLAG_TALKING)") == "true", "he talks while the line plays")
assert(WaitUntil(function() return progress() == "spoke" end, 400), "his thread waited for the voice line to end")
local line = voiceStarted()
assert(line.stop >= line.start + 3700, "it waited the whole line: " .. line.start .. " to " .. tostring(line.stop))

-- Three answers in the box, the other buttons hidden; the box slides in.
local box
assert(WaitUntil(function() box = FindWindow("CHOICEBOX"); return box and box.visible and box.y == 312 end, 100),
       "the choice box slid in")
for i = 0, 7 do
  local b = FindWindow("button" .. i)
  assert(b.visible == (i < 3), "button" .. i .. " shown: " .. tostring(b.visible))
end
assert(FindWindow("answer1").text == "A rum, please.", "answer text: " .. FindWindow("answer1").text)
local inner, outer = FindWindow("SCROLLINNER"), FindWindow("SCROLLOUTER")
assert(inner.y - outer.y == 36 and inner.h == 108, "three rows centred in five")

-- A click on the scene while answers are offered does nothing; the second answer is taken.
Click(400, 100)
WaitFrames(5)
assert(progress() == "spoke", "still waiting for an answer")
local b = FindWindow("button1")
Click(b.x + math.floor(b.w / 2), b.y + math.floor(b.h / 2))
assert(WaitUntil(function() return progress() == "answered:rum" end, 20), "resumed with conv: " .. progress())
assert(game:GetString("conv") == "rum")
assert(WaitUntil(function() return FindWindow("CHOICEBOX").y >= 600 end, 100), "the box slid out")
assert(TopModalName() == "gamescreen", "the game screen stays")

-- The background line shows and goes on until a click on the scene aborts it.
assert(WaitUntil(function() return keeper("TestFlag(AFLAG.AFLAG_TALKING)") == "true" end, 20), "muttering")
WaitFrames(60)
assert(progress() == "answered:rum", "the muttering goes on by itself")
Click(200, 150)
assert(WaitUntil(function() return progress() == "aborted" end, 20), "the click aborted it")
assert(keeper("TestFlag(AFLAG.AFLAG_TALKING)") == "false", "and he stopped talking")
assert(#DialogLog() == 0, "no script error was reported")
print("conversation ok")
TestExit(0)
