-- Second run on the same user folder: the chain to the deck saved the game, so
-- loading it puts GARVO aboard with the pieces of eight and the rope, the
-- vines down and the flag still on the mast (taking it came after the save).
local centre = RequireHelper("demo_play").centre
assert(WaitUntil(function() return TopModalName() == "mainmenu" end, 50), "no main menu on the second run")
Click(centre(FindWindow("load_game")))
assert(WaitUntil(function() return TopModalName() == "gamescreen" and SceneEval("game:GetCurrentScene()") == "deck" end, 50),
       "the saved game did not open on the deck")
WaitFrames(2)
assert(SceneEval("game:GetLastScene()") == "jungle", "came from the jungle: " .. tostring(SceneEval("game:GetLastScene()")))
local x, y = tonumber(SceneEval("scene.GARVO:GetPosition().x")), tonumber(SceneEval("scene.GARVO:GetPosition().y"))
assert(x == 100 and y == 480, "GARVO is aboard at " .. x .. "," .. y)
assert(SceneEval("BAG_INV:CheckInventory('pieces_o_eight')") == "true", "the pieces of eight were kept")
assert(SceneEval("BAG_INV:CheckInventory('rope')") == "true", "the rope was kept")
assert(SceneEval("game:Get('jungle_vines_open')") == "1" and SceneEval("game:Get('chest_gold_taken')") == "1",
       "the jungle's state was kept")
assert(SceneEval("scene.flag") ~= nil and SceneEval("game:Get('deck_flag_taken')") == "0", "the flag is still up")
print("the saved voyage loads back aboard")
TestExit(0)
