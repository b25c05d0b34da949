-- The trampoline practice, an activity of its own (the main menu's
-- "Activities"): the deck with the trampoline set up, and three bounces to
-- make. Started from the saved game's state, it changes nothing of the
-- voyage. After the third bounce the game goes back to the activities menu
-- (QuitToLastMenu: the game screen of an activity is named "gametop").
local BOUNCES = 3
local HEIGHT = 120
local bounces = 0

local function bounce(a)
  a:SetMode(MODE.STATIC)
  a:AddFlag(AFLAG.AFLAG_IGNORE_GROUND_MESH)
  local p = a:GetPosition()
  for _, dy in ipairs({ 0, 30, 60, 90, HEIGHT, 90, 60, 30, 0 }) do
    a:JumpToPoint({ x = p.x, y = p.y - dy })
    coroutine.yield(RESUME.ON_DELAY, 2)
  end
  a:ClearFlag(AFLAG.AFLAG_IGNORE_GROUND_MESH)
  a:SetMode(MODE.FOLLOWCLICKS)
  bounces = bounces + 1
  game:SetString("update_task_text_value", "task_bounce_" .. bounces)
  if bounces >= BOUNCES then
    a:SayRaw(scene:grabstring("bounce_done"), 100)
    coroutine.yield(RESUME.ON_DELAY, 100)
    scene:QuitToLastMenu()
  end
end

game:SetString("update_task_text_value", "task_bounce_0")

scene_spec = {
  bg_image = "quest/deck/background",
  atlas = "quest/deck/pieces",
  ground = "quest/deck/ground",
  actorlist = {
    hero(300, 470, function(a) a:SetDepthMode(DEPTH.DEPTH_BY_Y) end),
    { name = "trampoline", image = "trampoline.png", halo = "quest/deck/trampoline",
      point_at_name = "deck_trampoline",
      command = function(a) a:SetDepthValue(489) end,
      on_arrive = function(hero, self)
        if bounces >= BOUNCES then return end
        sfx:PlaySFX("audio/sfx/trampoline")
        hero:StartProc(bounce)
      end },
  },
}
