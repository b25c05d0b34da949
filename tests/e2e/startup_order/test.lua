-- Start-up order: the later globals exist only once the start-up thread has waited.
assert(at_top.Factory and at_top.RESUME, "classes and vocabulary come before the start-up script")
assert(at_top.kVAlignCenter == 4)
assert(at_top.game and at_top.BAG_INV, "the game state is published before the start-up script")
assert(not at_top.IsPaused and not at_top.GlobalFlash and not at_top.SetWindowVisible)
assert(not at_first_slice.IsPaused and not at_first_slice.SetWindowVisible, "the first slice runs inside init")
assert(WaitUntil(function() return after_first_wait ~= nil end, 5))
assert(after_first_wait.IsPaused and after_first_wait.GlobalFlash and after_first_wait.IsVoiceEnabled)
assert(after_first_wait.SetWindowVisible)
assert(IsVoiceEnabled() == true, "voice is on when the setting was never given")
assert(IsPaused() == false and IsGameRunning() == false)
assert(SetWindowVisible("no_such_window", false) == false)

-- A close request runs the quit script (which here only counts).
SendEvent(0, 0)
assert(WaitUntil(function() return quit_checks == 1 end, 5), "close request did not run the quit script")

-- A deactivation with no game screen opens nothing.
local top = TopModalName()
SendEvent(12, 0)
WaitFrames(3)
assert(TopModalName() == top, "deactivation opened " .. tostring(TopModalName()))
assert(#DialogLog() == 0)
SendEvent(12, 1)
WaitFrames(1)

-- A script error shows one error dialog naming file and line.
make_error = true
assert(WaitUntil(function() return #DialogLog() > 0 end, 10), "no error dialog")
WaitFrames(3)
-- The line of the failing statement, counted in the content's own file.
local error_line, n = nil, 0
for line in (ReadFile("scripts/mainloop.lua") .. "\n"):gmatch("([^\n]*)\n") do
  n = n + 1
  if line:find("nothing.field = 1", 1, true) then error_line = n end
end
local log = DialogLog()
assert(#log == 1, "expected one error dialog, got " .. #log)
assert(log[1].file == "scripts/error.lua")
assert(string.find(log[1].body, "mainloop.lua:" .. error_line, 1, true), log[1].body)
print("startup ok")
TestExit(0)
