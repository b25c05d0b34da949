-- The beach: wider than the screen, so the camera follows GARVO. A rock
-- stands in the sand (the walk mesh goes round it), crackers lie on the sand,
-- the tavern door chains to the tavern and the path at the left edge to the
-- jungle.
local x, y = entry({ tavern = { 1395, 420 }, jungle = { 100, 480 }, cove = { 1520, 480 } }, { 300, 480 })

-- The rock's layer is the y of its foot and GARVO's depth is his y: north of
-- the rock he walks behind it, at its foot and south of it in front.
local ROCK_LAYER = 548

local function garvo_setup(a)
  a:SetDepthMode(DEPTH.DEPTH_BY_Y)
  a:SetDepthValue(math.floor(y))
end

note("wake")

scene_spec = {
  bg_image = { "background", { "rock.png", ROCK_LAYER } },
  atlas = "pieces",
  ground = "ground",
  sounds = { "audio/sfx/door_knock", "audio/sfx/pickup" },
  actorlist = {
    hero(x, y, garvo_setup),
    { name = "rock", halo = "rock", point_at_name = "beach_rock",
      on_arrive = function(hero, self)
        game:Set("rock_looked", game:Get("rock_looked") + 1)
        sfx:PlaySFX("audio/sfx/door_knock")
        line("garvo_rock")
      end },
    door("tavern_door", "door", "beach_tavern_door", "tavern"),
    door("jungle_path", "jungle", "beach_jungle_path", "jungle"),
    door("cove_path", "cove", "beach_cove_path", "cove"),
  },
}

-- Picked up once: a game that has the crackers does not show them again.
if game:Get("beach_crackers_taken") == 0 then
  table.insert(scene_spec.actorlist, { name = "crackers", image = "quest/items/crackers", halo = "crackers",
    point_at_name = "item_crackers",
    command = function(a) a:SetPositionXY(470, 440) end,
    on_arrive = function(hero, self)
      local p = self:GetPosition()
      fly_to_bag(BAG_INV, items.crackers, { x = p.x + 32, y = p.y + 32 })
      game:Set("beach_crackers_taken", 1)
      count("crackers_found", 1)
      sfx:PlaySFX("audio/sfx/pickup")
      note("crackers")
      line("garvo_crackers")
      self:Expire()
    end })
end

-- The compass half buried in the sand near where GARVO wakes: it goes into
-- the magic bag, and a popup shows what he found while the game waits.
if game:Get("beach_compass_taken") == 0 then
  table.insert(scene_spec.actorlist, { name = "compass", image = "quest/items/compass", halo = "compass",
    point_at_name = "item_compass",
    command = function(a) a:SetPositionXY(186, 470) end,
    on_arrive = function(hero, self)
      BAG_MAGIC:AddInventory(items.compass)
      game:Set("beach_compass_taken", 1)
      sfx:PlaySFX("audio/sfx/pickup")
      scene:DoPopup("quest/items/compass", scene:grabstring("found_title"), scene:grabstring("found_compass"), true)
      self:Expire()
    end })
end
