-- First run: a player plays, picks things up and walks from the dock into the
-- hut; the chain saves the game on the way. A string keeps its bytes past a zero byte.
CreateNewUser("Tester")
StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" and scene ~= nil end, 20), "no game screen")
scene:ChainTo("dock")
assert(WaitUntil(function() return game:GetCurrentScene() == "dock" end, 20), "the dock did not load")
game:Set("coins", 7)
game:SetString("mood", "cheerful")
game:SetString("note", "a\0b c")
invdesc = { rope = { key = "rope", text = "rope_name" }, key = { key = "key", text = "key_name" } }
BAG_INV:AddInventory(invdesc.rope)
BAG_MAGIC:AddInventory(invdesc.key)
scene:ChainTo("hut")
assert(WaitUntil(function() return game:GetCurrentScene() == "hut" end, 20), "the hut did not load")
print("first run saved on the chain to " .. game:GetCurrentScene())
TestExit(0)
