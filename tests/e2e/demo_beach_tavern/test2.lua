-- Second run on the same user folder: the chains saved the game, so the main
-- menu offers to load it, and loading puts GARVO back on the beach before the
-- tavern with the crackers in his bag.
local centre = RequireHelper("demo_play").centre
assert(WaitUntil(function() return TopModalName() == "mainmenu" end, 50), "no main menu on the second run")
assert(FindWindow("load_game").visible, "the saved game is offered")
Click(centre(FindWindow("load_game")))
assert(WaitUntil(function() return TopModalName() == "gamescreen" and SceneEval("game:GetCurrentScene()") == "beach" end, 50),
       "the saved game did not open on the beach")
WaitFrames(2)
assert(SceneEval("game:GetLastScene()") == "tavern", "came from the tavern: " .. tostring(SceneEval("game:GetLastScene()")))
local x, y = tonumber(SceneEval("scene.GARVO:GetPosition().x")), tonumber(SceneEval("scene.GARVO:GetPosition().y"))
assert(x == 1395 and y == 420, "GARVO is back before the tavern: " .. x .. "," .. y)
assert(SceneEval("BAG_INV:CheckInventory('crackers')") == "true" and SceneEval("scene.crackers") == nil, "the crackers were kept")
print("the saved slice loads back")
TestExit(0)
