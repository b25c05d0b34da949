-- What the demo's tests share: reading the running game, and the menus up to a
-- game. A test takes the helpers from RequireHelper("demo_play") (an Xvfb test
-- from "e2e/demo_play"); it is a file of the tests, not of the content.
local D = {}

function D.centre(w) return w.x + math.floor(w.w / 2), w.y + math.floor(w.h / 2) end
function D.num(expr) return tonumber(SceneEval(expr)) end
function D.hero() return D.num("scene.GARVO:GetPosition().x"), D.num("scene.GARVO:GetPosition().y") end
function D.camera() return D.num("scene:GetCameraPosition().x") end
function D.near(x, y, wx, wy, d) return math.abs(x - wx) <= d and math.abs(y - wy) <= d end
function D.sceneIs(name) return SceneEval("game:GetCurrentScene()") == name end
-- Waits for GARVO to stand still, then for one drawn frame: the camera follows
-- him as the frame is drawn, and a real window may run several steps a frame.
function D.arrive(frames)
  local ok = WaitUntil(function() return SceneEval("scene.GARVO:AtTarget()") == "true" end, frames)
  WaitFrames(1)
  return ok
end
function D.var(name) return D.num("game:Get('" .. name .. "')") end
function D.played(name)
  for _, s in ipairs(SoundLog()) do
    if s.name == name then return true end
  end
  return false
end
-- Points at a screen spot and answers the pointing text there once it shows
-- the one expected (a real window may take a few frames to pass the move on).
function D.pointAt(x, y, want)
  MouseMove(x, y)
  WaitUntil(function() return PointingText() == want end, 10)
  return PointingText()
end

-- Clicks the middle of a window found by name.
function D.click(name)
  local w = FindWindow(name)
  assert(w, "no window named " .. name)
  Click(D.centre(w))
end

-- From the first screen to the main menu with a new player (named "Tester"
-- unless a name is given). A real window is slower to come up: "patience"
-- multiplies every wait.
function D.newPlayer(name, patience)
  local k = patience or 1
  assert(WaitUntil(function() return TopModalName() == "chooseplayer" end, 50 * k), "no player chooser")
  D.click("newname")
  TypeText(name or "Tester")
  WaitFrames(1)
  D.click("create")
  assert(WaitUntil(function() return FindWindow("ok").visible end, 10 * k), "the new player is not offered")
  D.click("ok")
  assert(WaitUntil(function() return TopModalName() == "mainmenu" end, 20 * k), "no main menu")
end

-- From the main menu into the scene the chooser's button opens.
function D.openFromChooser(button, scene, patience)
  local k = patience or 1
  D.click("scenes")
  assert(WaitUntil(function() return TopModalName() == "choosescene" end, 20 * k), "no scene chooser")
  D.click(button)
  WaitFrames(2)
  D.click("go")
  assert(WaitUntil(function() return TopModalName() == "gamescreen" and D.sceneIs(scene) end, 50 * k),
         "the " .. scene .. " did not open")
  WaitFrames(2)
end

return D
