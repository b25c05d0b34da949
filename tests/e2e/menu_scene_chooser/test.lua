-- The scene chooser on the bundled menus offers the scene list's entries, in
-- order, by their texts, with the current scene chosen; a click chooses
-- another, and Back returns to the main menu.
local D = RequireHelper("demo_play")
local centre = D.centre

D.newPlayer("Mary")

assert(kSceneCount == 8, "the bundled scene list: " .. tostring(kSceneCount))
Click(centre(FindWindow("scenes")))
assert(WaitUntil(function() return TopModalName() == "choosescene" end, 20), "no scene chooser")
local want = { "The beach", "The tavern", "The jungle", "The deck", "The chest", "The cove", "The tide pool",
               "Trampoline practice" }
for i, text in ipairs(want) do
  local b = FindWindow("button" .. (i - 1))
  assert(b and b.visible, "entry " .. i .. " offered")
  assert(b.text:find(text, 1, true), ("entry %d reads %q"):format(i, b.text))
end
for i = #want, 7 do
  assert(not FindWindow("button" .. i).visible, "no entry " .. (i + 1))
end
assert(FindWindow("button0").on and GetCurrentSelectedScene() == 0, "the current scene is chosen")

Click(centre(FindWindow("button2")))
WaitFrames(2)
assert(GetCurrentSelectedScene() == 2, "the clicked scene is chosen: " .. GetCurrentSelectedScene())
assert(not FindWindow("button0").on and FindWindow("button2").on, "one choice at a time")

Click(centre(FindWindow("back")))
assert(WaitUntil(function() return TopModalName() == "mainmenu" end, 20), "Back did not return")
TestExit(0)
