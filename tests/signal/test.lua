-- Run by run_signal.sh, which sends the signal once this prints "ready". In
-- the "hung" case a front-end thread never lets the frame end (and catches
-- every error); in the "idle" case the game waits at its first menu.
if TestEnv("GARVO_SIGNAL_CASE") == "hung" then
  StartThread(function()
    print("ready")
    while true do pcall(function() while true do end end) end
  end)
else
  WaitFrames(5)
  print("ready")
end
while true do WaitFrames(1) end
