-- The cove, round the rocks at the beach's east end. The scene comes in from
-- the corner (the slide) while the music swells (the music-volume fade). The
-- sand shrinks GARVO as he walks up it (room scale). A crab patrols the sand
-- (walks started and stopped by its script); bumping into it gets GARVO
-- pinched, and a click on it starts a talk in the answers' box. A sign says
-- how often he came, a stone turtle stands grey, a bat hangs head down under
-- the rock. A bottle holds a note (a question without pause, then a survey);
-- the whirlpool asks with the game paused whether to dive in, and diving in
-- ends the game. The tide pool opens as a close-up in a window of its own.
-- The arrow keys walk GARVO, the right button makes him look, and he speaks up
-- when a pause ends.
local x, y = entry({ pool = { 150, 470 } }, { 60, 500 })

game:Set("cove_visits", game:Get("cove_visits") + 1)

local function garvo_setup(a)
  a:SetDepthMode(DEPTH.DEPTH_BY_Y)
  a:AddFlag(AFLAG.AFLAG_SCALE_BY_Y)
  -- Bumps into whoever causes collisions (the crab).
  a:AddFlag(AFLAG.AFLAG_OBJECT_COLLIDE_DETECT)
  -- The scene comes in from the bottom right corner, small, and grows.
  scene:SetDrawEnvSlidePos(0)
  -- The music swells from quiet as the cove comes in.
  scene:SetMusicVolumeCurrent(0.2)
  scene:SetMusicVolumeTarget(1)
  scene:SetMusicVolumeSpeed(0.01)
end

-- Up the sand (towards the cave, y 400) GARVO is 0.6 of his size, at the
-- water's edge (y 590) full size.
scene:SetRoomScale(400, 590, 0.6, 1)

-- The crab's patrol and its talk.
local PATROL = { { 320, 520 }, { 540, 520 } }
local function patrol(a)
  local i = 1
  while true do
    a:WalkToXY(PATROL[i][1], PATROL[i][2])
    coroutine.yield(RESUME.ON_WALKTO)
    coroutine.yield(RESUME.ON_DELAY, 40)
    i = 3 - i
  end
end

-- Its lines are "speaker: text" in the strings (grabspeechline splits them);
-- it speaks into the answers' box (conversation mode with the crab as the
-- conversation actor), where a line is a one-answer list: "id|text".
local function say(a, label, steps)
  local _, text = scene:grabspeechline(label)
  a:SayRaw("line|" .. text:gsub("^%s+", ""), steps)
  coroutine.yield(RESUME.ON_DELAY, steps)
end

local function talk(a)
  local hero = scene.GARVO
  hero:SetMode(MODE.CUTSCENE)
  a:SetEmotion("angry")
  a:LastingEmotion()
  scene:ConversationMode(a)
  say(a, "crab_who", 100)
  a:OfferChoices({ "shell|" .. scene:grabstring("cove_answer_shell"),
                   "sorry|" .. scene:grabstring("cove_answer_sorry") })
  coroutine.yield(RESUME.ON_CHOICE)
  if game:GetString("conv") == "shell" then
    say(a, "crab_shell", 100)
  else
    a:QuickEmotion()
    a:ClearEmotion()
    say(a, "crab_sorry", 100)
  end
  a:SayRaw("", 0)
  scene:ConversationMode(false)
  a:QuickEmotion()
  a:ClearEmotion()
  game:Set("cove_crab_talked", 1)
  hero:SetMode(MODE.FOLLOWCLICKS)
  a:StartProc(patrol)
end

local function crab()
  return { name = "crab", anim = "crab", halo = "crab", point_at_name = "cove_crab",
    command = function(a)
      a:SetPositionXY(PATROL[1][1], PATROL[1][2])
      a:SetDepthMode(DEPTH.DEPTH_BY_Y)
      a:AddFlag(AFLAG.AFLAG_NO_VOX)
      a:AddFlag(AFLAG.AFLAG_OBJECT_COLLIDE_CAUSE)
      a:SetSaySpec{ x = -120, y = -110, w = 240, h = 60, color = { r = 1, g = 0.35, b = 0.25, a = 1 },
                    outline_color = { r = 0.2, g = 0, b = 0, a = 1 }, outline_size = 2, subtitle = false,
                    font = "fonts/arial.mvec", lineheight = 22 }
      patrol(a)
    end,
    -- A click stops it where it is; GARVO walks up and it talks.
    on_click = function(hero, self)
      self:StopWalking()
    end,
    on_arrive = function(hero, self)
      self:StartProc(talk)
    end,
    on_collide = function(hero, self)
      if game:Get("cove_pinched") == 1 then return end
      game:Set("cove_pinched", 1)
      sfx:PlaySFX("audio/sfx/door_knock")
      line("garvo_pinched")
    end }
end

scene_spec = {
  bg_image = "background",
  ground = "ground",
  actorlist = {
    hero(x, y, garvo_setup),
    crab(),
    -- The sign's words are drawn on the board: the line is turned into the
    -- sign's own picture.
    { name = "sign", halo = "sign", point_at_name = "cove_sign_name",
      command = function(a)
        a:SetPositionXY(380, 315)
        a:AddFlag(AFLAG.AFLAG_TEXT_ON_ACTOR)
        a:AddFlag(AFLAG.AFLAG_NO_VOX)
        a:SetSaySpec{ x = -75, y = -22, w = 150, h = 44, color = { r = 0.25, g = 0.12, b = 0.03, a = 1 },
                      outline_size = 0, subtitle = false, bubble = BUBBLE.BUBBLE_NONE, font = "fonts/arial.mvec",
                      lineheight = 20 }
        -- Written once the scene has come in full size (the text picture is
        -- made where the sign stands on the screen then).
        while not scene:IsDrawEnvSlideDone() do coroutine.yield(RESUME.ON_DELAY, 1) end
        a:SayRaw(scene:grabformattedstring("cove_sign", { game:Get("cove_visits") }), 0)
        a:TextToImage(4, 4)
        -- The picture is drawn through these corners, round the sign's place,
        -- and the line itself is done with.
        a:SetPolygon({ x = -74, y = -22 }, { x = 74, y = -22 }, { x = -74, y = 22 }, { x = 74, y = 22 })
        a:SayRaw("", 0)
      end,
      on_arrive = function(hero, self) line("garvo_sign") end },
    -- Stone, not a turtle any more: its picture is loaded grey.
    { name = "statue", halo = "statue", point_at_name = "cove_statue",
      command = function(a)
        a:AddFlag(AFLAG.AFLAG_TURN_GREY)
        a:LoadImage("quest/jungle/turtle")
        a:SetPositionXY(470, 420)
        a:SetDepthMode(DEPTH.DEPTH_BY_Y)
      end,
      -- What it is, in a popup without a pause.
      on_arrive = function(hero, self)
        line("garvo_statue")
        scene:DoPopup("quest/jungle/turtle", scene:grabstring("cove_statue_title"), scene:grabstring("cove_statue_text"),
                      false)
      end },
    -- Head down under the rock: facing north it shows its south side (hanging).
    { name = "bat", anim = "bat", point_at_name = "cove_bat",
      command = function(a)
        a:AddFlag(AFLAG.AFLAG_FLIP_Y_ANIM)
        a:SetPositionXY(660, 128)
        a:FaceNow(DIR.N)
      end },
    { name = "bottle", image = "bottle", halo = "bottle", point_at_name = "cove_bottle",
      command = function(a) a:SetPositionXY(300, 560) end,
      on_arrive = function(hero, self)
        game:Set("Result_DoYesNo", 0)
        scene:DoYesNo(scene:grabstring("cove_bottle_title"), scene:grabstring("cove_bottle_ask"),
                      scene:grabstring("cove_bottle_yes"), scene:grabstring("cove_bottle_no"), false)
        -- The question does not stop the game: GARVO's thread waits for it.
        hero:StartProc(function(a)
          while game:Get("Result_DoYesNo") == 0 do coroutine.yield(RESUME.ON_DELAY, 5) end
          if game:Get("Result_DoYesNo") == 1 then
            scene:DoSurvey("quest/cove/bottle", scene:grabstring("cove_note_title"), scene:grabstring("cove_note"), false)
            game:Set("cove_note_read", 1)
          end
        end)
      end },
    -- The whirlpool spins (a party effect container); diving in ends the game.
    { name = "whirlpool", halo = "whirlpool", point_at_name = "cove_whirlpool",
      command = function(a)
        a:SetPositionXY(140, 300)
        a:LoadPartyContainer("quest/fx/whirl.lua")
      end,
      on_arrive = function(hero, self)
        game:Set("Result_DoYesNo", 0)
        scene:DoYesNo(scene:grabstring("cove_dive_title"), scene:grabstring("cove_dive_ask"),
                      scene:grabstring("cove_dive_yes"), scene:grabstring("cove_dive_no"), true)
        hero:StartProc(function(a)
          while game:Get("Result_DoYesNo") == 0 do coroutine.yield(RESUME.ON_DELAY, 5) end
          if game:Get("Result_DoYesNo") == 1 then scene:GameOver() end
        end)
      end },
    { name = "pool", halo = "pool", point_at_name = "cove_pool",
      command = function(a) a:SetPositionXY(150, 520) end,
      on_arrive = function(hero, self)
        game:SetReturnFromScene("cove")
        scene:ChainToSubScene("pool")
      end },
    -- The cave: too dark to go in; a survey of what GARVO sees, the game paused.
    { name = "cave", halo = "cave", point_at_name = "cove_cave",
      command = function(a) a:SetPositionXY(720, 320) end,
      on_arrive = function(hero, self)
        scene:DoSurvey("quest/cove/bottle", scene:grabstring("cove_cave_title"), scene:grabstring("cove_cave_text"), true)
      end },
    door("beach_path", "beach", "cove_beach_path", "beach"),
  },
}

-- The arrow keys walk GARVO a stretch that way.
local STRETCH = 120
function on_key(code)
  local hero = scene.GARVO
  if not hero or hero:GetMode() ~= MODE.FOLLOWCLICKS then return end
  local p = hero:GetPosition()
  local dx = ({ [ZUKEY.ARROW_LEFT] = -STRETCH, [ZUKEY.ARROW_RIGHT] = STRETCH })[code] or 0
  local dy = ({ [ZUKEY.ARROW_UP] = -STRETCH / 2, [ZUKEY.ARROW_DOWN] = STRETCH / 2 })[code] or 0
  -- A stretch that would leave the sand is shortened until it ends on it
  -- (a walk to a point off the walk mesh would never arrive).
  for _ = 1, 4 do
    if scene.mesh:PolyCollide({ x = p.x + dx, y = p.y + dy }) ~= -1 then
      hero:WalkToXY(p.x + dx, p.y + dy)
      return
    end
    dx, dy = dx / 2, dy / 2
  end
end

-- The right button: GARVO looks around.
function on_alternate_click(point)
  line("garvo_look")
end

-- Back from the pause menu, GARVO picks up where he was.
function on_exit_pause()
  if scene.GARVO then line("garvo_where_was_i") end
end
