-- The tavern: the keeper behind his counter, and the door back to the beach.
-- The counter's layer is the y of the floor's back edge: whatever stands
-- behind it by y (the keeper) is hidden below the counter top, and GARVO (at
-- the fixed depth 600 of a new actor) is drawn in front of it.
local x, y = entry({ beach = { 300, 440 } }, { 300, 460 })

scene_spec = {
  bg_image = { "background", { "counter.png", 400 } },
  atlas = "pieces",
  ground = "ground",
  actorlist = {
    hero(x, y),
    { name = "keeper", anim = "quest/actors/keeper", halo = "keeper", point_at_name = "tavern_keeper",
      command = function(a)
        a:SetPositionXY(600, 390)
        a:SetDepthMode(DEPTH.DEPTH_BY_Y)
      end,
      on_arrive = function(hero, self)
        game:Set("keeper_greeted", game:Get("keeper_greeted") + 1)
        sfx:PlaySFX("audio/sfx/door_knock")
      end },
    door("beach_door", "door", "tavern_beach_door", "beach"),
  },
}
