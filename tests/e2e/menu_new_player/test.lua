-- A first start: with no player yet the player chooser opens, with the menu
-- music already playing. A name typed into the box and Create make the player;
-- OK opens the main menu, which welcomes the player by name and keeps the music,
-- and whose credits lead back to it.
local function played(name)
  for _, s in ipairs(SoundLog()) do
    if s.name:find(name, 1, true) and s.group == 2 then return true end
  end
  return false
end
local centre = RequireHelper("demo_play").centre

assert(WaitUntil(function() return TopModalName() == "chooseplayer" end, 50), "no player chooser at first start")
assert(played("audio/music/mainmenumusic"), "menu music in the menu-music group")
assert(not FindWindow("ok").visible and not FindWindow("button0").visible, "no player to choose yet")

-- Create: an empty name is refused with a word, then a real one is taken.
Click(centre(FindWindow("create")))
WaitFrames(2)
assert(FindWindow("notice").text == "Type a name first.", FindWindow("notice").text)
Click(centre(FindWindow("newname")))
TypeText("Anne <Bonny>")
WaitFrames(2)
Click(centre(FindWindow("create")))
assert(WaitUntil(function() return FindWindow("name0").visible end, 10), "the new player is not offered")
assert(FindWindow("name0").text == "Anne <Bonny>", "shown as typed: " .. FindWindow("name0").text)
assert(FindWindow("button0").on and FindWindow("ok").visible, "the new player is chosen")
assert(GetNumUsers() == 1)

-- The same name again is refused.
Click(centre(FindWindow("newname")))
TypeText("Anne <Bonny>")
WaitFrames(1)
Click(centre(FindWindow("create")))
WaitFrames(2)
assert(GetNumUsers() == 1 and FindWindow("notice").text == "That name is taken already.", FindWindow("notice").text)

ClearSoundLog()
Click(centre(FindWindow("ok")))
assert(WaitUntil(function() return TopModalName() == "mainmenu" end, 20), "no main menu after OK")
local welcome = FindWindow("welcome")
assert(welcome.visible and welcome.text == "Welcome aboard, Anne <Bonny>!", "welcome: " .. welcome.text)
assert(FindWindow("changeplayer").visible, "change player is offered once there is a player")
assert(not FindWindow("load_game").visible, "no saved game to load")
assert(not FindWindow("log").visible, "no chapter log without a saved game")
assert(not played("mainmenumusic"), "the menu music plays on, it does not start again")

-- The credits open from the menu and lead back to it, the music still the menu's.
Click(centre(FindWindow("showcredits")))
assert(WaitUntil(function() return TopModalName() == "credits" end, 20), "no credits")
Click(centre(FindWindow("back")))
assert(WaitUntil(function() return TopModalName() == "mainmenu" end, 200), "the credits did not lead back")
assert(not played("mainmenumusic"), "the menu music still plays on")
TestExit(0)
