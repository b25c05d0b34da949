quit_requests = 0
return function() while true do WaitFrames(1) end end
