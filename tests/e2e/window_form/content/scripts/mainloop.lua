-- Opens the form until a button named "ok" closes it; every answer is kept.
results = {}
return function()
  while true do
    local r = DoModal("layouts/form.lua")
    results[#results + 1] = r
    if r == "ok" then break end
  end
  while true do WaitFrames(1) end
end
