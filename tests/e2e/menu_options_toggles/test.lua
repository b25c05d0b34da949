-- The options' check boxes store at once and the screen shows them so when it
-- opens again; a game without voice-over offers no voice slider.
local D = RequireHelper("demo_play")
local centre = D.centre
local function openOptions()
  Click(centre(FindWindow("options")))
  assert(WaitUntil(function() return TopModalName() == "options" end, 20), "no options screen")
end
local function closeOptions()
  Click(centre(FindWindow("cancel")))
  assert(WaitUntil(function() return TopModalName() == "mainmenu" end, 20), "the options did not close")
end

D.newPlayer("Anne")

openOptions()
assert(not FindWindow("voxlevelslider").visible and not FindWindow("voxlevelsliderlabel").visible,
       "no voice slider without voice-over")
assert(FindWindow("sfxlevelslider").visible and FindWindow("musiclevelslider").visible)
assert(FindWindow("subtitle").on, "subtitles shown for a new player")
assert(not FindWindow("commentary_on").visible and FindWindow("commentary_off").visible,
       "the commentary box waits for its award")
Click(centre(FindWindow("subtitle")))
WaitFrames(2)
assert(not FindWindow("subtitle").on)
closeOptions()

openOptions()
assert(not FindWindow("subtitle").on, "hidden subtitles were stored at once, without Done")
Click(centre(FindWindow("subtitle")))
WaitFrames(2)
closeOptions()
openOptions()
assert(FindWindow("subtitle").on, "shown again")
TestExit(0)
