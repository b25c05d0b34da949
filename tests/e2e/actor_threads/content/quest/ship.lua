-- Three actors on delays and signals. Stepped in list order, each step:
-- the captain wakes the parrot, which later wakes the mate.
scene_spec = { actorlist = {
  { name = "captain", command = function(a)
      say("c1") coroutine.yield(RESUME.ON_DELAY, 2)
      say("c2") scene.parrot:Signal() coroutine.yield(RESUME.ON_DELAY, 3)
      say("c3")
    end },
  { name = "parrot", command = function(a)
      say("p1") coroutine.yield(RESUME.ON_SIGNAL)
      say("p2") coroutine.yield(RESUME.ON_DELAY, 1)
      say("p3") scene.mate:Signal()
    end },
  { name = "mate", command = function(a)
      say("m1") coroutine.yield(RESUME.ON_DELAY, 1)
      say("m2") coroutine.yield(RESUME.ON_SIGNAL, RESUME.ON_DELAY, 500)
      say("m3")
    end },
} }
