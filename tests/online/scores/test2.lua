-- A new run on the same user folder: Anna's remembered sign-in sends her new
-- score with no password typed, and the online list shows it.
local function click(name)
  local w = assert(FindWindow(name), name)
  assert(w.visible, name .. " is hidden")
  Click(w.x + math.floor(w.w / 2), w.y + math.floor(w.h / 2))
  WaitFrames(2)
end
local function waitFor(fn, what)
  assert(WaitUntil(fn, 300000), "timed out waiting for " .. what)
end

SetCurrentUser(0)
game:SetScore(6000)
StartThread(function() gAnswer = DoModal("scripts/submitscore.lua") end)
assert(gRemember == true and gAccountEdit == "anna_acct" and gPassEdit == "", "no remembered sign-in")
assert(FindWindow("passedit").text == "", "a password shows")
click("submittoserver")
local failed
waitFor(function()
  local w = FindWindow("submiterror")
  failed = w ~= nil and w.visible and w.text
  return gAnswer ~= nil or failed
end, "the service")
assert(gAnswer == "qualified", "answer " .. tostring(gAnswer) .. ": " .. tostring(failed))

StartThread(function() DoModal("scripts/hiscores.lua") end)
click("view")
waitFor(function() return GetState() == 4 or GetState() == 5 end, "the list")
assert(GetState() == 4, FindWindow("error").text)
assert(FindWindow("name1").text == "anna_acct" and FindWindow("score1").text == "6000", FindWindow("score1").text)
assert(FindWindow("name2").text == "Ben the Bold", FindWindow("name2").text)
print("online scores: second run ok")
TestExit(0)
