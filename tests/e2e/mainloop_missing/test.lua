-- A main loop file that returns no function is reported once, naming the file.
WaitFrames(3)
local found = 0
for _, d in ipairs(DialogLog()) do
  if (d.body or ""):find("scripts/mainloop.lua: no main loop is running", 1, true) then found = found + 1 end
end
assert(found == 1, "reports of the missing main loop: " .. found)
TestExit(0)
