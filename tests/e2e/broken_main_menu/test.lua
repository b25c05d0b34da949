-- A main menu that cannot be opened is reported once, not once a frame: the
-- demo's main loop then asks whether to quit. No tries the menu again (a second
-- report, and the question again); Yes ends the game.
local D = RequireHelper("demo_play")
local function menuReports()
  local n = 0
  for _, d in ipairs(DialogLog()) do
    if (d.body or ""):find("mainmenu.lua", 1, true) then n = n + 1 end
  end
  return n
end
assert(WaitUntil(function() return TopModalName() == "chooseplayer" end, 50), "no player chooser")
D.click("newname")
TypeText("Tester")
WaitFrames(1)
D.click("create")
assert(WaitUntil(function() return FindWindow("ok").visible end, 10), "the new player is not offered")
-- The report and the question are both up; the report is read first.
local function reportThenQuestion(n)
  assert(WaitUntil(function() return FindWindow("quitquestion") ~= nil and TopModalName() == "error" end, 30),
         "no report with a way out: " .. tostring(TopModalName()))
  WaitFrames(30)
  assert(menuReports() == n, "the broken menu was reported " .. menuReports() .. " times")
  D.click("errorok")
  assert(WaitUntil(function() return TopModalName() == "quitverify" end, 10), "the question is not there: " ..
         tostring(TopModalName()))
  WaitFrames(30)
  assert(menuReports() == n and TopModalName() == "quitverify", "the question did not stay")
end
D.click("ok")
reportThenQuestion(1)
D.click("no")
reportThenQuestion(2)
D.click("yes")
WaitFrames(10)
print("Yes did not end the game")
TestExit(1)
