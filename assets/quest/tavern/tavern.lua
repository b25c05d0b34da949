-- The tavern: the keeper behind his counter, and the door back to the beach.
-- The counter's layer is the y of the floor's back edge: whatever stands
-- behind it by y (the keeper) is hidden below the counter top, and GARVO (at
-- the fixed depth 600 of a new actor) is drawn in front of it.
-- Greeting the keeper starts a conversation: his voiced lines (subtitles,
-- in a bubble), a choice of answers, then his muttering in the background
-- until the player clicks somewhere. The parrot on its perch by the door
-- wants crackers; the keeper sells his old hat for the pieces of eight.
local x, y = entry({ beach = { 300, 440 } }, { 300, 460 })

-- Set when GARVO greets the keeper, cleared when the keeper answers.
local greeted = false

-- A voiced line and the wait for its end; the text goes with the voice.
local function line(actor, id)
  actor:Say(id, -1)
  coroutine.yield(RESUME.ON_VOXDONE)
  actor:Say("", 0)
end

-- A line without a voice, shown for a while.
local RAW_STEPS = 120
local function raw(actor, label)
  actor:SayRaw(scene:grabstring(label), RAW_STEPS)
  coroutine.yield(RESUME.ON_DELAY, RAW_STEPS)
end

local answers = {
  ship = function(keeper)
    line(scene.GARVO, "garvo_ask_ship")
    line(keeper, "keeper_noship")
    line(keeper, "keeper_deal")
      game:Set("keeper_offered_ship", 1)
    note("keeper")
  end,
  rum = function(keeper) line(keeper, "keeper_rum") end,
  sing = function(keeper)
    raw(scene.GARVO, "garvo_sing")
    game:EarnAward("garvo_yohoho")
    sfx:PlaySFX("audio/sfx/award")
    raw(keeper, "keeper_sing")
  end,
  joke = function(keeper)
    raw(scene.GARVO, "garvo_joke")
    raw(keeper, "keeper_laugh")
    game:EarnAward("garvo_clownpirate")
    sfx:PlaySFX("audio/sfx/award")
  end,
  bye = function(keeper) end,
}

local function converse(keeper)
  scene.GARVO:SetMode(MODE.CUTSCENE)  -- he stays for the talk
  line(keeper, "keeper_hello")
  keeper:OfferChoices({ "ship|" .. scene:grabstring("tavern_answer_ship"),
                        "rum|" .. scene:grabstring("tavern_answer_rum"),
                        "sing|" .. scene:grabstring("tavern_answer_sing"),
                        "joke|" .. scene:grabstring("tavern_answer_joke"),
                        "bye|" .. scene:grabstring("tavern_answer_bye") })
  coroutine.yield(RESUME.ON_CHOICE)
  local answer = answers[game:GetString("conv")]
  if answer then answer(keeper) end
  scene.GARVO:SetMode(MODE.FOLLOWCLICKS)
end

-- His two ways of speaking: dark on a white bubble, and half-heard muttering,
-- faded and outlined over the wall, without a bubble, kept on the screen.
local speaking = { subtitle = true, bubble = BUBBLE.BUBBLE_SHOW, mouth_in_actor = { x = 0, y = -150 },
                   color = { r = 0.1, g = 0.1, b = 0.15, a = 1 }, outline_size = 0 }
local muttering = { bubble = BUBBLE.BUBBLE_NONE, clamp = CLAMP.CLAMP_SCREEN, color = { r = 0.9, g = 0.9, b = 0.8, a = 1 }, outline_size = 2,
                    outline_color = { r = 0, g = 0, b = 0, a = 1 } }

-- In the background until the player's next click aborts it.
local function mutter(keeper)
  -- The ears take up their wait for a click at their next step: he starts in
  -- that step too, so no click can come between his first word and their wait.
  scene.ears:Signal()
  coroutine.yield(RESUME.NOW)
  keeper:ModifySaySpec(muttering)
  scene:AdjustBGVoxAlpha(0.6)
  local text = scene:grabstring("keeper_mutter")
  while true do
    keeper:SayRawBG(text, -1)
    sfx:PlayBGVox("keeper_mutter", text)
    if coroutine.yield(RESUME.ON_BGABORT, RESUME.ON_DELAY, 400) == RESUME.ON_ABORT then break end
    if greeted then break end  -- GARVO came over while he was still answering
  end
  sfx:KillBGVox()
  keeper:SayRawBG("", 0)
  scene:AbortBGConversation(false)
  scene:AdjustBGVoxAlpha(1)
  keeper:ModifySaySpec(speaking)
end

-- GARVO's own thread while he deals with the keeper or the parrot: he stays
-- put until it is done.
local function cutscene(job)
  return function(a)
    a:SetMode(MODE.CUTSCENE)
    job(a)
    a:SetMode(MODE.FOLLOWCLICKS)
  end
end

-- Eight pieces are two short of a ship, but they buy the keeper's old hat,
-- and in it GARVO looks every inch a captain.
local function buy_hat(a)
  local keeper = scene.keeper
  BAG_INV:RemoveInventory("pieces_o_eight")
  count("pieces_o_eight_used", 8)
  sfx:PlaySFX("audio/sfx/coin")
  raw(keeper, "keeper_hat")
  BAG_INV:AddInventory(items.hat)
  game:Set("tavern_hat_bought", 1)
  raw(a, "garvo_hat")
  raw(keeper, "keeper_captain")
  game:EarnAward("garvo_masquerade")
  sfx:PlaySFX("audio/sfx/award")
  note("hat")
end

-- The crackers for the parrot: it flaps, thanks him and tells him where the
-- flag is.
local function feed_parrot(a)
  local parrot = scene.parrot
  BAG_INV:RemoveInventory("crackers")
  count("crackers_used", 1)
  game:Set("parrot_fed", 1)
  parrot:AddFlag(AFLAG.AFLAG_SPECIAL_ANIM)
  parrot:PlayAnim("DoFlap")
  coroutine.yield(RESUME.ON_DELAY, 40)
  parrot:ClearFlag(AFLAG.AFLAG_SPECIAL_ANIM)
  line(parrot, "parrot_thanks")
  line(parrot, "parrot_hint")
  game:EarnAward("garvo_crackerpacker")
  sfx:PlaySFX("audio/sfx/award")
  note("parrot")
end

scene_spec = {
  bg_image = { "background", { "counter.png", 400 } },
  atlas = "pieces",
  ground = "ground",
  actorlist = {
    hero(x, y),
    { name = "keeper", anim = "quest/actors/keeper", halo = "keeper", point_at_name = "tavern_keeper",
      command = function(a)
        -- Jumped, not just placed: his walk target goes with him, so he stays behind the counter.
        a:JumpToPoint({ x = 600, y = 390 })
        a:SetDepthMode(DEPTH.DEPTH_BY_Y)
        -- His lines are subtitles of his voice.
        a:ModifySaySpec(speaking)
        -- A greeting that comes while he is still busy (muttering until the
        -- click that brought GARVO over) is kept for when he is free.
        while true do
          if not greeted then coroutine.yield(RESUME.ON_SIGNAL) end
          greeted = false
          converse(a)
          mutter(a)
        end
      end,
      on_arrive = function(hero, self)
        game:Set("keeper_greeted", game:Get("keeper_greeted") + 1)
        sfx:PlaySFX("audio/sfx/door_knock")
        greeted = true
        self:Signal()
      end,
      on_use_inv = function(item, hero, self)
        game:ClearInvUsage()
        if item ~= "pieces_o_eight" then
          hero:Say("garvo_cant", 150)
          return
        end
        hero:StartProc(cutscene(buy_hat))
      end },
    { name = "parrot", anim = "quest/actors/parrot", halo = "parrot", point_at_name = "tavern_parrot",
      command = function(a)
        a:JumpToPoint({ x = 225, y = 294 })
        a:SetDepthMode(DEPTH.DEPTH_BY_Y)
        a:ModifySaySpec{ subtitle = true, bubble = BUBBLE.BUBBLE_SHOW, mouth_in_actor = { x = 0, y = -60 },
                         color = { r = 0.1, g = 0.1, b = 0.15, a = 1 }, outline_size = 0 }
      end,
      on_arrive = function(hero, self)
        self:Say(game:Get("parrot_fed") == 1 and "parrot_hint" or "parrot_hello", 150)
      end,
      on_use_inv = function(item, hero, self)
        game:ClearInvUsage()
        if item ~= "crackers" then
          hero:Say("garvo_cant", 150)
          return
        end
        hero:StartProc(cutscene(feed_parrot))
      end },
    -- Hears every click on the scene; the first after the muttering starts aborts it.
    { name = "ears", command = function(a)
        while true do
          coroutine.yield(RESUME.ON_SIGNAL)
          coroutine.yield(RESUME.ON_CLICK)
          scene:AbortBGConversation(true)
        end
      end },
    door("beach_door", "door", "tavern_beach_door", "beach"),
  },
}
