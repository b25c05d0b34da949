-- Records which globals exist at each point of start-up.
local function seen()
  return {
    Factory = Factory ~= nil, RESUME = RESUME ~= nil, kVAlignCenter = kVAlignCenter,
    game = game ~= nil, BAG_INV = BAG_INV ~= nil,
    IsPaused = IsPaused ~= nil, GlobalFlash = GlobalFlash ~= nil, IsVoiceEnabled = IsVoiceEnabled ~= nil,
    SetWindowVisible = SetWindowVisible ~= nil,
  }
end
at_top = seen()
return function()
  at_first_slice = seen()
  WaitFrames(1)
  after_first_wait = seen()
  while true do
    if make_error then
      make_error = false
      local nothing = nil
      nothing.field = 1   -- a runtime error in the start-up thread
    end
    WaitFrames(1)
  end
end
