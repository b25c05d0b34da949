-- The bundled chapter log shows the collection counts with their totals, the
-- points, the progress and the rank for the score.
game:Set("crackers_found", 12)
game:Set("crackers_used", 5)
game:Set("pieces_o_eight_found", 20)
game:Set("pieces_o_eight_used", 3)
game:Set("progress", 40)
game:SetScore(150)

StartThread(function() gLogAnswer = DoModal("scripts/chapterlog.lua") end)
assert(TopModalName() == "chapterlog", "on top: " .. TopModalName())
local want = {
  progress = "Progress: 40%",
  points = "Points: 150",
  crackers_found = "Crackers found: 12 of 90",
  crackers_used = "Crackers fed to the parrot: 5",
  pieces_o_eight_found = "Pieces of eight found: 20 of 24",
  pieces_o_eight_used = "Pieces of eight spent: 3",
}
for name, text in pairs(want) do
  local w = assert(FindWindow(name), name)
  assert(w.text == text, name .. ": '" .. tostring(w.text) .. "'")
end
-- 150 lies in the second rank; its id goes through the main scene's text lookup
-- (no scene is loaded here, so the lookup has no text of its own for it).
local rank = FindWindow("rank").text
assert(rank:sub(1, 6) == "Rank: " and rank:find("e2e_rank_second_mate", 1, true), "rank: " .. rank)

-- The texts were set when the log opened; a new log shows the new score.
game:SetScore(2000)
assert(FindWindow("points").text == "Points: 150")
local close = assert(FindWindow("close"))
Click(close.x + math.floor(close.w / 2), close.y + math.floor(close.h / 2))
WaitFrames(3)
assert(TopModalName() ~= "chapterlog", "still open")
StartThread(function() DoModal("scripts/chapterlog.lua") end)
assert(FindWindow("points").text == "Points: 2000")
rank = FindWindow("rank").text
assert(rank == "Rank: ", "above every rank: " .. rank)
print("chapter log ok")
TestExit(0)
