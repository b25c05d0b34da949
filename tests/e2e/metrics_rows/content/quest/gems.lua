-- The gem box, close up: 400 x 300 at (200, 100) on the screen. The hand
-- follows clicks; a click on the gem (at screen 300, 200) takes it, after
-- which the keeper offers two answers.
scene_spec = { actorlist = {
  { name = "hand", command = function(a)
      scene:SetScreenPosition({ x = 200, y = 100 })
      scene:SetScreenSize({ x = 400, y = 300 })
      scene:SetTextBoundsLTRB(10, 10, 10, 10)
      a:SetMode(MODE.FOLLOWCLICKS)
      while true do coroutine.yield(RESUME.ON_DELAY, 100000) end
    end },
  { name = "gem", halo = "zone", point_at_name = "gem_name", command = function(a) a:SetPositionXY(300, 200) end,
    on_click = function(hand, self)
      say("click:gem")
      BAG_INV:AddInventory({ key = "gem", text = "gem" }, false)
      scene.keeper:Signal()
      return RESPONSE.IGNORE
    end },
  { name = "keeper", command = function(a)
      a:SetPositionXY(500, 300)
      coroutine.yield(RESUME.ON_SIGNAL)
      a:OfferChoices({ "rum|A rum, please.", "bye|Goodbye." })
      coroutine.yield(RESUME.ON_CHOICE)
      say("answer:" .. game:GetString("conv"))
    end },
} }
