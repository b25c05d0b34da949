-- The hero sets itself up and waits for a signal; the signal passes on to the parrot.
scene_spec = { ground = "ground", actorlist = {
  { name = "hero", command = function(a)
      a:SetMode(MODE.CUTSCENE)
      a:JumpToPoint({ x = 400, y = 450 })
      local p = a:GetPosition()
      a.start = p.x .. "," .. p.y
      a:Face(DIR.W)
      a.played = a:PlayAnim("stand_W")
      coroutine.yield(RESUME.ON_SIGNAL)
      a.signalled = true
      scene.parrot:Signal()
    end },
  { name = "parrot", command = function(a)
      a:SetMode(MODE.STATIC)
      a:JumpToPoint({ x = 250, y = 420 })
      coroutine.yield(RESUME.ON_SIGNAL)
      a.woke = true
    end },
} }
