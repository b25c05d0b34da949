-- The keeper greets with his voice line, offers three answers, then mutters
-- in the background until the player clicks (the bell hears the click).
scene_spec = { actorlist = {
  { name = "keeper", command = function(a)
      a:SetPositionXY(400, 420)
      a:Say("keeper_hello", -1)
      coroutine.yield(RESUME.ON_VOXQUITEDONE)
      progress("spoke")
      a:OfferChoices({ "ship|I want a ship.", "rum|A rum, please.", "bye|Goodbye." })
      coroutine.yield(RESUME.ON_CHOICE)
      progress("answered:" .. game:GetString("conv"))
      scene.bell:Signal()
      while true do
        a:SayRawBG(scene:grabstring("keeper_mutter"), -1)
        local r = coroutine.yield(RESUME.ON_BGABORT, RESUME.ON_DELAY, 25)
        if r == RESUME.ON_ABORT then break end
      end
      a:SayRawBG("", 0)
      progress("aborted")
    end },
  { name = "bell", command = function(a)
      coroutine.yield(RESUME.ON_SIGNAL)
      coroutine.yield(RESUME.ON_CLICK)
      scene:AbortBGConversation(true)
    end },
} }
