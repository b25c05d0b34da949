-- The hero follows the player's clicks, so items can be taken in hand.
scene_spec = { actorlist = {
  { name = "hero", command = function(a)
      a:SetMode(MODE.FOLLOWCLICKS)
      a.ready = true
      coroutine.yield(RESUME.ON_SIGNAL)
    end },
} }
