-- Second run on the same user folder: the chain into the tavern saved the
-- game, so loading it puts GARVO in the tavern with the crackers and the
-- pieces of eight (feeding the parrot and buying the hat came after the save),
-- and the diary page still lists what happened before the save.
local centre = RequireHelper("demo_play").centre
assert(WaitUntil(function() return TopModalName() == "mainmenu" end, 50), "no main menu on the second run")
Click(centre(FindWindow("load_game")))
assert(WaitUntil(function() return TopModalName() == "gamescreen" and SceneEval("game:GetCurrentScene()") == "tavern" end, 50),
       "the saved game did not open in the tavern")
WaitFrames(2)
assert(SceneEval("BAG_INV:CheckInventory('crackers')") == "true", "the crackers were kept")
assert(SceneEval("BAG_INV:CheckInventory('pieces_o_eight')") == "true", "the pieces of eight were kept")
assert(SceneEval("game:Get('parrot_fed')") == "0", "the parrot was fed after the save")
assert(SceneEval("game:HasAward('garvo_turtlesteed')") == "true", "the turtle's award was kept")
Click(centre(FindWindow("DiaryButton")))
assert(WaitUntil(function() return TopModalName() == "diary" end, 20), "the diary did not open")
local expect = {
  "Opened the old chest in the jungle: pieces of eight!",
  "Rode a turtle across the pool under the waterfall.",
  "Woke up on the beach, shipwrecked. Again.",
  "Found crackers in the sand. Somebody will love these.",
}
for i, text in ipairs(expect) do
  assert(FindWindow("entry" .. i).text == text, "entry " .. i .. ": " .. tostring(FindWindow("entry" .. i).text))
end
assert(FindWindow("entry5") == nil or not FindWindow("entry5").visible, "an entry from after the save")
assert(FindWindow("pagenumber1").text == "1 / 1", FindWindow("pagenumber1").text)
print("the saved side quests load back in the tavern")
TestExit(0)
