-- Nothing to show: the test script plays the sounds.
return function()
  while true do
    WaitFrames(1)
  end
end
