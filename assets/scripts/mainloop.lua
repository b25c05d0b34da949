-- The start-up script: its top level runs during start-up; the function it
-- returns runs as a script thread that opens every screen.
return function()
  while true do
    -- The first screen; it closes when its panel has slid away, and comes back.
    DoModal("scripts/firstmenu.lua")
    WaitFrames(1)
  end
end
