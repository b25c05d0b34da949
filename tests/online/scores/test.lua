-- The bundled score dialog and high-score screen against the real score
-- service on loopback: a new account whose sign-in is remembered, an anonymous
-- submission, the awards, then the online lists showing what was sent.
local PASSWORD = "Parsnip-7-Walrus"

local function click(name)
  local w = assert(FindWindow(name), name)
  assert(w.visible, name .. " is hidden")
  Click(w.x + math.floor(w.w / 2), w.y + math.floor(w.h / 2))
  WaitFrames(2)
end
local function typeInto(name, text)
  click(name)
  TypeText(text)
  WaitFrames(2)
end
local function waitFor(fn, what)
  assert(WaitUntil(fn, 300000), "timed out waiting for " .. what)
end
-- Opens the submission dialog, lets fill() type, sends, and answers the outcome.
local function submit(fill)
  gAnswer = nil
  StartThread(function() gAnswer = DoModal("scripts/submitscore.lua") end)
  assert(TopModalName() == "submitscore", "on top: " .. TopModalName())
  fill()
  click("submittoserver")
  local failed
  waitFor(function()
    local w = FindWindow("submiterror")
    failed = w ~= nil and w.visible and w.text
    return gAnswer ~= nil or failed
  end, "the service")
  assert(gAnswer, "failed: " .. tostring(failed))
  return gAnswer
end

CreateNewUser("Anna")
SetCurrentUser(0)
game:EarnAward("garvo_turtlesteed")
game:EarnAward("garvo_captaingarvo")
game:SetScore(5000)
assert(NumMedalsToSubmit() == 2 and NumEarnedMedals() == 2)

-- A new account, remembered.
local answer = submit(function()
  assert(gRemember == false and gAccountEdit == "" and gEligibleScore == 5000)
  typeInto("accountedit", "anna_acct")
  typeInto("passedit", PASSWORD)
  click("remember")
end)
assert(answer == "qualified", answer)

-- The awards go under the remembered sign-in.
gSubmitMedals = true
answer = submit(function()
  assert(gMedalsMode == true and gRemember == true and gAccountEdit == "anna_acct" and gPassEdit == "")
end)
gSubmitMedals = nil
assert(answer == "success", answer)
assert(NumMedalsToSubmit() == 0, "awards left to send: " .. NumMedalsToSubmit())

-- Anonymous, under a typed name.
CreateNewUser("Ben")
SetCurrentUser(1)
game:SetScore(300)
answer = submit(function()
  assert(gRemember == false and gAccountEdit == "")
  typeInto("nameedit", "Ben the Bold")
end)
assert(answer == "qualified", answer)

-- The online lists, as Anna.
SetCurrentUser(0)
StartThread(function() DoModal("scripts/hiscores.lua") end)
assert(TopModalName() == "hiscores", "on top: " .. TopModalName())
local function fetched(what)
  waitFor(function() return GetState() == 4 or GetState() == 5 end, what)
  assert(GetState() == 4, what .. ": " .. FindWindow("error").text)
end
local function row(i, name, score)
  local n, s = FindWindow("name" .. i), FindWindow("score" .. i)
  assert(n.visible and n.text == name, "name" .. i .. ": " .. n.text)
  assert(s.visible and s.text == score, "score" .. i .. ": " .. s.text)
end
click("view")
fetched("the best scores")
assert(FindWindow("category").text == "Best scores", FindWindow("category").text)
row(1, "anna_acct", "5000")
row(2, "Ben the Bold", "300")
assert(not FindWindow("name3").visible, "a third row")
assert(FindWindow("yourrank").visible and FindWindow("yourrank").text == "Your rank: 1", FindWindow("yourrank").text)
click("categoryright")
fetched("this week")
assert(FindWindow("category").text == "This week", FindWindow("category").text)
row(1, "anna_acct", "5000")
click("categoryright")
fetched("the awards")
assert(FindWindow("category").text == "Most awards", FindWindow("category").text)
row(1, "anna_acct", "2")
assert(not FindWindow("name2").visible, "Ben has no awards")
click("back")
print("online scores: first run ok")
TestExit(0)
