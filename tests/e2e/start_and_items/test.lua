-- Starting and the item in hand, through the menus' globals, the game state
-- and a real scene: loading with no saved game starts nothing; a nameless
-- scene keeps its place; after a load the item in hand has no bag, and using
-- an item from that same "bag" puts it away.
CreateNewUser("Tester")
assert(kSceneCount == 3, "scenes counted: " .. tostring(kSceneCount))
for _, mode in ipairs({ STARTMODE.LOAD, STARTMODE.RESUME }) do
  assert(SetStartMode(mode) == false, "a load with no saved game answered true")
end
assert(not IsSavedGamePresent(), "loading with no saved game saved one")
assert(game:GetCurrentScene() == "", "loading with no saved game chose " .. game:GetCurrentScene())

StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" and scene ~= nil end, 20), "no game screen")
scene:ChainTo("yard")
assert(WaitUntil(function() return SceneEval("return scene.hero and scene.hero.ready") == "true" end, 20),
       "the yard did not load")

invdesc = { rope = { key = "rope", text = "rope_name" } }
BAG_INV:AddInventory(invdesc.rope, false)
game:UseInventory(0, 0)
assert(game:GetInvUsage() == "rope", "in hand: " .. game:GetInvUsage())
assert(game:SaveGame() and game:LoadGame(), "save and load")
assert(game:GetInvUsage() == "rope", "the key is kept by the load")
-- Loaded, the item in hand has no bag (-1): a use from that bag puts it away.
game:UseInventory(-1, 0)
assert(game:GetInvUsage() == "", "still in hand: " .. game:GetInvUsage())
TestExit(0)
