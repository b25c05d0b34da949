-- The beach: the hero follows clicks; a click on the parrot gives crackers.
scene_spec = { actorlist = {
  { name = "hero", command = function(a)
      a:SetMode(MODE.FOLLOWCLICKS) a:SetPositionXY(400, 450)
      while true do coroutine.yield(RESUME.ON_DELAY, 100000) end
    end },
  { name = "parrot", halo = "zone", command = function(a) a:SetPositionXY(600, 420) end,
    on_click = function(hero, self)
      say("click:parrot")
      BAG_INV:AddInventory({ key = "crackers", text = "crackers" }, false)
      return RESPONSE.IGNORE
    end },
} }
