-- The start-up script: its top level runs during start-up; the function it
-- returns runs as a script thread that opens every screen.
return function()
  while true do
    WaitFrames(1)
  end
end
