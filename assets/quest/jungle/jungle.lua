-- The jungle. GARVO walks in front of the tree or behind it by his height on
-- the screen, and behind the vines on the far path, where the walk mesh says
-- how deep he stands. The lightmap shades him under the canopy and lights him
-- in the clearing. The far path is closed until he pulls the vines down (they
-- give him a rope); it leads to the shore and the ship. The chest opens its
-- close-up; the path at the bottom goes back to the beach.
local x, y = entry({ beach = { 400, 560 }, deck = { 60, 505 } }, { 400, 560 })

-- Layer numbers are the y of each piece's foot, so the y rule puts GARVO in
-- front of a piece once his feet are below its foot.
local TREE_LAYER = 438
local VINES_LAYER = 450

-- Out in the open his depth is his y; on the far path the mesh's own depth
-- (440, behind the vines) decides. He checks whenever he steps on another
-- triangle.
local function watch_depth(a)
  while true do
    if a:GetPolyName() == "vine_path" then
      a:SetDepthMode(DEPTH.DEPTH_BY_POLY)
    else
      a:SetDepthMode(DEPTH.DEPTH_BY_Y)
    end
    coroutine.yield(RESUME.ON_NEWPOLY)
  end
end

local function garvo_setup(a)
  a:AddFlag(AFLAG.AFLAG_USE_LIGHTMAP)
  a:SetDepthMode(DEPTH.DEPTH_BY_Y)
  a:SetDepthValue(math.floor(y))
  watch_depth(a)
end

-- The close-up: GARVO waits on his own thread while the chest is open in its
-- window, and picks up where he was once it closes.
local function open_chest(a)
  game:SetReturnFromScene("jungle")
  scene:ChainToSubScene("chest")
  coroutine.yield(RESUME.ON_SUBSCENE_OVER)
  game:Set("chest_visits", game:Get("chest_visits") + 1)
  if game:Get("chest_gold_taken") == 1 and game:Get("chest_thanked") == 0 then
    game:Set("chest_thanked", 1)
    line("garvo_coin")
  end
  watch_depth(a)
end

-- The turtle in the pool: GARVO climbs on its shell and it swims him across
-- the pool and back, then he steps ashore where he got on.
local TURTLE_HOME = { x = 500, y = 408 }
local TURTLE_FAR = 620
local ON_SHELL = { x = 55, y = 16 }   -- his feet on the shell, from the turtle's corner
local ASHORE = { x = 470, y = 440 }   -- the turtle's walk-to point

local function ride_turtle(a)
  local turtle = scene.turtle
  -- Off the walk mesh while he is on the water.
  a:SetMode(MODE.STATIC)
  a:AddFlag(AFLAG.AFLAG_IGNORE_GROUND_MESH)
  sfx:PlaySFX("audio/sfx/splash")
  local function carry(tx)
    turtle:SetPositionXY(tx, TURTLE_HOME.y)
    a:JumpToPoint({ x = tx + ON_SHELL.x, y = TURTLE_HOME.y + ON_SHELL.y })
    coroutine.yield(RESUME.ON_DELAY, 1)
  end
  for tx = TURTLE_HOME.x, TURTLE_FAR, 2 do carry(tx) end
  for tx = TURTLE_FAR, TURTLE_HOME.x, -2 do carry(tx) end
  a:JumpToPoint(ASHORE)
  a:ClearFlag(AFLAG.AFLAG_IGNORE_GROUND_MESH)
  a:SetMode(MODE.FOLLOWCLICKS)
  if game:Get("jungle_turtle_ridden") == 0 then
    game:Set("jungle_turtle_ridden", 1)
    game:EarnAward("garvo_turtlesteed")
    sfx:PlaySFX("audio/sfx/award")
    note("turtle")
  end
  watch_depth(a)
end

scene_spec = {
  atlas = "pieces",
  bg_image = { "background", { "tree_back.png", TREE_LAYER }, { "vines.png", VINES_LAYER },
               { "front_left.png", -1 }, { "front_topright.png", -1 }, { "front_right.png", -1 } },
  lightmap = "lightmap",
  ground = "ground",
  actorlist = {
    hero(x, y, garvo_setup),
    { name = "chest", halo = "chest", point_at_name = "jungle_chest",
      on_arrive = function(hero, self)
        if game:Get("chest_gold_taken") == 1 then
          line("garvo_cant")
          return
        end
        hero:StartProc(open_chest)
      end },
    -- The vines close the far path until they come down as a rope.
    { name = "vines", halo = "vines", point_at_name = "jungle_vines",
      command = function(a)
        if game:Get("jungle_vines_open") == 0 then scene.mesh:SetPolyState("vine_path", false) end
      end,
      on_arrive = function(hero, self)
        if game:Get("jungle_vines_open") == 1 then return end
        game:Set("jungle_vines_open", 1)
        scene.mesh:SetPolyState("vine_path", true)
        BAG_INV:AddInventory(items.rope)
        game:AddScore(10)
        sfx:PlaySFX("audio/sfx/pickup")
        line("garvo_rope")
        note("rope")
      end },
    { name = "shore_path", halo = "shore", point_at_name = "jungle_shore",
      on_arrive = function(hero, self)
        -- Clicked while the vines still stand, he only gets as near as he can.
        if game:Get("jungle_vines_open") == 0 then
          line("garvo_cant")
          return
        end
        game:SetString("came_from", "jungle")
        scene:ChainTo("deck")
      end },
    door("beach_path", "path", "jungle_beach_path", "beach"),
    -- The falls' spray is this actor's party. The actor stands at the scene's
    -- origin (its halo is drawn in scene coordinates), so the offset is where
    -- the water meets the pool. It hangs among the layers at the pool's edge:
    -- under the front leaves, and behind GARVO whenever he stands below it.
    { name = "waterfall", halo = "waterfall", point_at_name = "jungle_waterfall",
      command = function(a)
        sfx:PlaySFX("audio/sfx/waterfall_loop", true)
        a:SetPartyOffset({ x = 620, y = 412 })
        a:LoadPartyDepth("quest/fx/waterfall.lua", 440)
      end,
      on_arrive = function(hero, self)
        sfx:PlaySFX("audio/sfx/splash")
      end },
    -- Below the spray (440) and over GARVO's feet while he stands on it.
    { name = "turtle", image = "turtle", halo = "turtle", point_at_name = "jungle_turtle",
      command = function(a)
        a:SetPositionXY(TURTLE_HOME.x, TURTLE_HOME.y)
        a:SetDepthValue(445)
      end,
      on_arrive = function(hero, self) hero:StartProc(ride_turtle) end },
  },
}
