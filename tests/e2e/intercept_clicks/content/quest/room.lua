-- "ear" waits for clicks and notes each one it hears.
scene_spec = { ground = "ground", actorlist = {
  { name = "ear", command = function(a)
      a:JumpToPoint({ x = 400, y = 300 })
      while true do coroutine.yield(RESUME.ON_CLICK) say("heard") end
    end },
} }
