-- Second run, same user folder: the saved game names the dock, never a scene that failed.
assert(game:LoadGame(), "the saved game did not load")
assert(game:GetCurrentScene() == "dock", "scene: " .. tostring(game:GetCurrentScene()))
assert(game:GetLastScene() == "hut", "last scene: " .. tostring(game:GetLastScene()))
print("the saved game names the dock")
TestExit(0)
