-- The hero follows clicks; the parrot has a cursor of its own, the chest none.
scene_spec = { ground = "ground", actorlist = {
  { name = "hero", command = function(a)
      a:SetMode(MODE.FOLLOWCLICKS) a:JumpToPoint({ x = 400, y = 450 })
      while true do coroutine.yield(RESUME.ON_DELAY, 100000) end
    end },
  { name = "parrot", halo = "zone", command = function(a)
      a:JumpToPoint({ x = 250, y = 420 }) a:SetPointAtCursor("cursor_parrot") end },
  { name = "chest", halo = "zone", command = function(a) a:JumpToPoint({ x = 600, y = 420 }) end },
} }
