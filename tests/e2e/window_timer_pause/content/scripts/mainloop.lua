ticks = 0
fixed = 0
return function()
  DoModal("layouts/clock.lua")
  while true do WaitFrames(1) end
end
