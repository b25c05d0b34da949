-- The bundled high-score screen lists the local scores of every player, best
-- first, offers the current player's unsent score, and reports cleanly that no
-- score service is configured.
local function click(name)
  local w = assert(FindWindow(name), name)
  assert(w.visible, name .. " is hidden")
  Click(w.x + math.floor(w.w / 2), w.y + math.floor(w.h / 2))
  WaitFrames(3)
end

CreateNewUser("Anna")
SetCurrentUser(0)
game:SetScore(120)
CreateNewUser("Ben")
SetCurrentUser(1)
game:SetScore(80)

StartThread(function() gHiscoreAnswer = DoModal("scripts/hiscores.lua") end)
assert(TopModalName() == "hiscores", "on top: " .. TopModalName())
WaitFrames(3)

local rows = { { "Anna", "120", "1." }, { "Ben", "80", "2." } }
for i, want in ipairs(rows) do
  local name, score, rank = FindWindow("name" .. i), FindWindow("score" .. i), FindWindow(tostring(i))
  assert(name.visible and name.text == want[1], "name" .. i .. ": " .. name.text)
  assert(score.visible and score.text == want[2], "score" .. i .. ": " .. score.text)
  assert(rank.visible and rank.text == want[3], "rank" .. i .. ": " .. rank.text)
end
assert(not FindWindow("name3").visible and not FindWindow("score3").visible, "row 3 shows")
assert(FindWindow("local").visible and not FindWindow("global").visible)
assert(FindWindow("eligible").visible, "Ben's score is not offered")
assert(FindWindow("submit").visible, "no submit button")
assert(FindWindow("gamemode").text == "Story mode", FindWindow("gamemode").text)
assert(GetState() == 0 and ScoreAvailable() and EligibleScoreAvailable())

-- The submit button opens the submission dialog; without a service it says why and goes back.
click("submit")
assert(TopModalName() == "submitscore", "on top: " .. TopModalName())
click("nameedit")
TypeText("Benny")
WaitFrames(2)
click("submittoserver")
WaitFrames(3)
local failed = FindWindow("submiterror")
assert(failed.visible and failed.text:find("hiscoreurl", 1, true), "submit error: " .. tostring(failed.text))
click("submiterrorok")
assert(TopModalName() == "hiscores" and GetState() == 0, "back on " .. TopModalName())

-- Online: no "hiscoreurl" in the bundled settings, so the request fails with a message.
click("view")
assert(GetState() == 5, "state " .. GetState())
local err = FindWindow("error")
assert(err.visible and err.text:find("hiscoreurl", 1, true), "error: " .. tostring(err.text))
assert(FindWindow("view").visible and FindWindow("viewlocal").visible)

click("viewlocal")
assert(GetState() == 0 and FindWindow("name1").visible and not FindWindow("error").visible)

click("back")
assert(TopModalName() ~= "hiscores", "still open")
assert(GetState == nil, "the screen's globals outlived it")
print("hiscores ok")
TestExit(0)
