-- A wait too long for any integer waits as long as the largest one; a
-- negative one of that size is over at once.
scene_spec = { actorlist = {
  { name = "sleeper", command = function(a)
      coroutine.yield(RESUME.ON_DELAY, 1e300)
      a.woke = true
    end },
  { name = "napper", command = function(a)
      coroutine.yield(RESUME.ON_DELAY, -1e300)
      a.woke = true
    end },
} }
