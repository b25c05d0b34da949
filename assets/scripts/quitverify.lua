-- Run when the player closes the window: ask before quitting. A second close
-- request while the question is open changes nothing.
if not gQuitAsked then
  gQuitAsked = true
  DisplayDialog{ "scripts/quitdialog.lua" }
end
