return function() while true do WaitFrames(1) end end
