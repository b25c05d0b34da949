results = {}
return function()
  results[#results + 1] = DoModal("layouts/panel.lua")
  while true do WaitFrames(1) end
end
