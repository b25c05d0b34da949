-- The deck of the ship by the shore. The flag flies out of reach at the top of
-- the mast; the rope over the barrels makes a trampoline, the trampoline takes
-- GARVO up to the flag, and with the flag he sets sail: the screen fades, the
-- final movie plays, and the deck comes back with his score and rank. The
-- gangplank goes back to the jungle.
local x, y = entry({ jungle = { 100, 480 } }, { 100, 480 })

-- The trampoline's foot: GARVO is behind it above this line, in front below.
local TRAMPOLINE_DEPTH = 489
-- Every point of the voyage: the vines 10, the chest 50, the trampoline 30, the flag 30, sailing 50.
local MAXIMUM_SCORE = 170
local FADE_OUT = { r = 0, g = 0, b = 0, a = 1 }
local FADE_IN = { r = 0, g = 0, b = 0, a = 0 }

game:SetString("update_task_text_value", game:Get("deck_sailed") == 1 and "task_done" or "task_get_flag")

local function garvo_setup(a)
  a:SetDepthMode(DEPTH.DEPTH_BY_Y)
  a:SetDepthValue(math.floor(y))
end

-- GARVO's own thread from the flag to the end, played as a cut-scene: he
-- says his line, the deck fades to black, the movie plays (it starts at the
-- player's next move of the pointer, and the game stands still while it
-- runs), and the player's click after it brings the deck back.
local function set_sail(a)
  a:SetMode(MODE.STATIC)
  scene:SetMode(MODE.CUTSCENE)
  coroutine.yield(RESUME.ON_DELAY, 30)
  line("garvo_sail")
  -- The black covers the HUD as well.
  scene:SetFadeOverHud(true)
  scene:SetFadeTarget(FADE_OUT)
  coroutine.yield(RESUME.ON_FADE)
  game:EarnAward("garvo_captaingarvo")
  game:EarnAward("garvo_adventuregamer")
  game:EarnAward("garvo_dashingescape")
  game:AddScore(50)
  if game:GetScore() >= MAXIMUM_SCORE then game:EarnAward("garvo_maximumscore") end
  game:Set("deck_sailed", 1)
  note("sailed")
  game:SetString("update_task_text_value", "task_done")
  scene:DisplayFlash("ending")
  coroutine.yield(RESUME.ON_CLICK)
  scene:SetFadeTarget(FADE_IN)
  coroutine.yield(RESUME.ON_FADE)
  scene:SetFadeOverHud(false)
  scene:SetMode(MODE.NONE)
  a:SetMode(MODE.FOLLOWCLICKS)
  game:Set("deck_ended", 1)
end

-- Once the voyage is over the trampoline is for fun: a bounce sends GARVO
-- floating high over the deck and down again on to the trampoline.
local FLOAT_HEIGHT = 300
local function float_up(a)
  a:SetMode(MODE.STATIC)
  a:AddFlag(AFLAG.AFLAG_IGNORE_GROUND_MESH)  -- up in the air, off the deck
  local p = a:GetPosition()
  local x, y0 = p.x, p.y
  for dy = 0, FLOAT_HEIGHT, 6 do
    a:JumpToPoint({ x = x, y = y0 - dy })
    coroutine.yield(RESUME.ON_DELAY, 1)
  end
  for dy = FLOAT_HEIGHT, 0, -3 do
    a:JumpToPoint({ x = x, y = y0 - dy })
    coroutine.yield(RESUME.ON_DELAY, 1)
  end
  a:JumpToPoint({ x = x, y = y0 })
  a:ClearFlag(AFLAG.AFLAG_IGNORE_GROUND_MESH)
  a:SetMode(MODE.FOLLOWCLICKS)
  if game:Get("deck_ballooned") == 0 then
    game:Set("deck_ballooned", 1)
    game:EarnAward("garvo_ballooning")
    sfx:PlaySFX("audio/sfx/award")
    note("float")
  end
end

local function trampoline()
  return { name = "trampoline", image = "trampoline.png", halo = "trampoline", point_at_name = "deck_trampoline",
    command = function(a) a:SetDepthValue(TRAMPOLINE_DEPTH) end,
    on_arrive = function(hero, self)
      sfx:PlaySFX("audio/sfx/trampoline")
      if game:Get("deck_flag_taken") == 1 then
        if game:Get("deck_sailed") == 1 then hero:StartProc(float_up) end
        return
      end
      game:Set("deck_flag_taken", 1)
      scene.flag:Expire()
      BAG_INV:AddInventory(items.flag)
      game:EarnAward("garvo_flagwaver")
      game:AddScore(30)
      sfx:PlaySFX("audio/sfx/award")
      line("garvo_flag")
      note("flag")
      hero:StartProc(set_sail)
    end }
end

scene_spec = {
  bg_image = "background",
  atlas = "pieces",
  ground = "ground",
  actorlist = {
    hero(x, y, garvo_setup),
    { name = "barrels", halo = "barrels", point_at_name = "deck_barrels",
      on_arrive = function(hero, self) sfx:PlaySFX("audio/sfx/door_knock") end,
      on_use_inv = function(item, hero, self)
        game:ClearInvUsage()
        if item ~= "rope" or game:Get("deck_trampoline") == 1 then
          line("garvo_cant")
          return
        end
        game:Set("deck_trampoline", 1)
        BAG_INV:RemoveInventory("rope")
        game:EarnAward("garvo_inventtrampoline")
        game:AddScore(30)
        line("garvo_trampoline")
        note("trampoline")
        scene:Spawn(trampoline())
      end },
    { name = "gangplank", halo = "gangplank", point_at_name = "deck_gangplank",
      on_arrive = function(hero, self)
        game:SetString("came_from", "deck")
        scene:ChainTo("jungle")
      end },
  },
}

if game:Get("deck_flag_taken") == 0 then
  table.insert(scene_spec.actorlist, { name = "flag", image = "flag_mast.png", halo = "flag",
    point_at_name = "deck_flag",
    on_arrive = function(hero, self) line("garvo_cant") end })
end
if game:Get("deck_trampoline") == 1 then table.insert(scene_spec.actorlist, trampoline()) end
