-- The hero follows clicks and nothing waits for one.
scene_spec = { ground = "ground", actorlist = {
  { name = "hero", command = function(a)
      a:SetMode(MODE.FOLLOWCLICKS) a:SetWalkSpeed(4) a:JumpToPoint({ x = 400, y = 450 })
      while true do coroutine.yield(RESUME.ON_DELAY, 100000) end
    end },
} }
