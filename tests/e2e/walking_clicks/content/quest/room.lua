-- A room with a hole in the floor. The hero follows clicks; "ear" notes every
-- click it hears; the edge, the door and the crab note their handlers; the
-- parrot and the chest sit side by side and note when the pointer comes and goes.
local function notice(t, on) say((on and "enter:" or "leave:") .. t.name) end
scene_spec = { ground = "ground", actorlist = {
  { name = "ear", command = function(a)
      a:JumpToPoint({ x = 400, y = 300 })
      while true do coroutine.yield(RESUME.ON_CLICK) say("heard") end
    end },
  { name = "hero", command = function(a)
      a:SetMode(MODE.FOLLOWCLICKS) a:SetWalkSpeed(4) a:JumpToPoint({ x = 400, y = 450 })
      while true do coroutine.yield(RESUME.ON_DELAY, 100000) end
    end },
  { name = "EDGE",
    on_click = function(a, t) say("click:EDGE") return RESPONSE.WALKTO end,
    on_arrive = function(a, t) say("arrive:EDGE") end,
    on_hit_edge = function() say("hit_edge") end },
  { name = "door", halo = "zone", command = function(a) a:JumpToPoint({ x = 650, y = 150 }) end,
    on_click = function(a, t) say("click:door") return RESPONSE.WALKTO end,
    on_arrive = function(a, t) say("arrive:door") end },
  { name = "crab", halo = "zone", command = function(a) a:JumpToPoint({ x = 150, y = 150 }) end,
    on_click = function(a, t) say("click:crab") return RESPONSE.IGNORE end,
    on_arrive = function(a, t) say("arrive:crab") end },
  { name = "parrot", halo = "zone", point_at_fn = notice, command = function(a) a:JumpToPoint({ x = 250, y = 420 }) end },
  { name = "chest", halo = "zone", point_at_fn = notice, command = function(a) a:JumpToPoint({ x = 290, y = 420 }) end },
} }
