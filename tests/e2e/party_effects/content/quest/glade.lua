-- A fountain whose spray runs for a while and then ends, and a broken torch
-- whose effect never loads: both wait for their party with ON_PARTY.
steps = 0
scene_spec = { actorlist = {
  { name = "clock", command = function(a)
      scene:SetFadeSpeed(1)  -- no fade in: the test looks at the effects at once
      while true do steps = steps + 1 coroutine.yield(RESUME.ON_DELAY, 0) end
    end },
  { name = "fountain", command = function(a)
      a:SetPositionXY(400, 300)
      a:SetPartyOffset({ x = 0, y = -40 })
      a:LoadParty("quest/fx/spray.lua")
      note("fountain", "running")
      coroutine.yield(RESUME.ON_PARTY)
      note("fountain", "done at " .. steps)
    end },
  { name = "torch", command = function(a)
      a:LoadParty("quest/fx/broken.lua")
      coroutine.yield(RESUME.ON_PARTY)
      note("torch", "done at " .. steps)
    end },
} }
