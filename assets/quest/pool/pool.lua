-- The cove's tide pool, close up: a window of 400 x 300 in the middle of the
-- screen (the scene places itself there), over the cove. A hermit crab
-- strolls across the sand in the pool and says so; a click on it makes it
-- speak up, a click beside it (or outside the pool's window) goes back to
-- the cove.
if game:GetString("returnfromscene") == "" then game:SetReturnFromScene("cove") end

-- Screen points of the close-up's corner; everything of it is drawn from there.
local X, Y = 200, 100

local function leave() scene:ReturnFromScene() end

-- From the left of the sand to the shell (an actor of its own) and back.
local START = { X + 110, Y + 200 }
local function stroll(a)
  while true do
    a:WalkTo(scene.shell)
    coroutine.yield(RESUME.ON_WALKTO)
    a:SayRaw(scene:grabstring("hermit_stroll"), 60)
    coroutine.yield(RESUME.ON_DELAY, 80)
    a:WalkToXY(START[1], START[2])
    coroutine.yield(RESUME.ON_WALKTO)
    coroutine.yield(RESUME.ON_DELAY, 40)
  end
end

scene_spec = {
  -- The picture is an atlas frame placed where the window is.
  atlas = "pieces",
  bg_image = { { "pool.png", 0 } },
  actorlist = {
    -- The place is set once the scene has loaded (the load puts every scene
    -- at the full screen first).
    { name = "hand", command = function(a)
        scene:SetScreenPosition({ x = X, y = Y })
        scene:SetScreenSize({ x = 400, y = 300 })
        a:SetMode(MODE.FOLLOWCLICKS)
      end },
    { name = "EDGE", on_click = function() leave() return RESPONSE.IGNORE end },
    -- The shell drawn on the sand: where the hermit strolls to.
    { name = "shell", command = function(a) a:SetPositionXY(X + 240, Y + 205) end },
    { name = "hermit", anim = "quest/cove/crab", halo = "hermit", point_at_name = "pool_hermit",
      command = function(a)
        a:AddFlag(AFLAG.AFLAG_IGNORE_GROUND_MESH)
        a:AddFlag(AFLAG.AFLAG_NO_VOX)
        a:SetScale(0.7)
        a:SetPositionXY(START[1], START[2])
        a:SetSaySpec{ x = -100, y = -80, w = 200, h = 50, color = { r = 1, g = 1, b = 0.8, a = 1 },
                      outline_color = { r = 0, g = 0, b = 0, a = 1 }, outline_size = 2, subtitle = false,
                      font = "fonts/arial.mvec", lineheight = 20 }
        stroll(a)
      end,
      on_click = function(hand, self)
        self:SayRaw(scene:grabstring("hermit_hello"), 100)
        game:Set("pool_hermit_greeted", 1)
        return RESPONSE.IGNORE
      end },
  },
}
