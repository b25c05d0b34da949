-- The bundled game screen: an item put in the inventory shows as the first icon
-- of the inventory strip; the icons past the items stay hidden.
StartThread(function() DoModal("scripts/game.lua") end)
assert(WaitUntil(function() return TopModalName() == "gamescreen" end, 10), "the game screen opened")
WaitFrames(3)
local icon0 = FindWindow("BAG_INV_obj_0")
assert(icon0, "the strip built its icons")
assert(not icon0.visible, "with an empty bag the first icon is hidden")

BAG_INV:AddInventory({ key = "rope", text = "rope_name", anim = "quest/items/rope" })
BAG_INV:AddInventory({ key = "zzz", text = "nothing", anim = "quest/items/no_such_image" })
WaitFrames(3)
icon0 = FindWindow("BAG_INV_obj_0")
assert(icon0.visible, "the rope's icon shows")
assert(icon0.type == "tIcon", "the icon is a strip icon: " .. tostring(icon0.type))
assert(icon0.w == 66 and icon0.h == 68, "the icon has the strip's pitch and height")
local strip = FindWindow("BAG_INV_strip")
assert(icon0.x == strip.x and icon0.y == strip.y, "the first icon sits at the strip's left")
-- An item without an image leaves its icon as it was (hidden, from the empty bag).
assert(not FindWindow("BAG_INV_obj_1").visible, "the item without an image shows no icon")
assert(not FindWindow("BAG_INV_obj_2").visible, "icons past the items stay hidden")

BAG_INV:RemoveInventory("rope")
BAG_INV:RemoveInventory("zzz")
WaitFrames(3)
assert(not FindWindow("BAG_INV_obj_0").visible, "removing the item hides its icon")
print("inventory strip ok")
TestExit(0)
