-- The chest, close up: opened from the jungle as a sub-scene, in its own
-- window over the jungle. Each click turns a dial on by one digit; when the
-- three read what the lid says (8 8 8) the lid opens on the pieces of eight.
-- A click on the gold takes it; a click beside the chest puts it down again.
-- Opened on its own (the scene chooser) it goes back to the jungle the same way.
if game:GetString("returnfromscene") == "" then game:SetReturnFromScene("jungle") end

local CODE = "888"
local START = "527"

-- The dials live in the game state, so they read the same next time.
local function dials()
  local s = game:GetString("chest_dials")
  if #s ~= 3 then s = START end
  return s
end

local function digit(i) return tonumber(dials():sub(i, i)) end

local function set_digit(i, d)
  local s = dials()
  game:SetString("chest_dials", s:sub(1, i - 1) .. d .. s:sub(i + 1))
end

local function leave() scene:ReturnFromScene() end

local function show_open()
  scene:Spawn({ name = "gold", image = "chest_open.png", halo = "gold", point_at_name = "chest_gold",
    on_click = function(hand, self)
      if game:Get("chest_gold_taken") == 0 then
        game:Set("chest_gold_taken", 1)
        BAG_INV:AddInventory(items.pieces_o_eight)
        count("pieces_o_eight_found", 8)
        note("chest")
        game:EarnAward("garvo_treasure")
        game:EarnAward("garvo_coincollector")
        game:AddScore(50)
        sfx:PlaySFX("audio/sfx/coin")
      end
      leave()
      return RESPONSE.IGNORE
    end })
end

local function turn(i, dial)
  if game:Get("chest_open") == 1 then return end
  local d = (digit(i) + 1) % 10
  set_digit(i, d)
  dial:LoadImage("dial_" .. d .. ".png")
  sfx:PlaySFX("audio/sfx/button_click")
  if dials() ~= CODE then return end
  game:Set("chest_open", 1)
  game:EarnAward("garvo_skullcracker")
  sfx:PlaySFX("audio/sfx/chest_open")
  scene.lid:Expire()
  show_open()
end

scene_spec = {
  bg_image = "background",
  atlas = "pieces",
  actorlist = {
    -- The player's hand: it follows clicks and shows nothing, so the pointer
    -- names what it points at and the cursor stays the active one.
    { name = "hand", command = function(a) a:SetMode(MODE.FOLLOWCLICKS) end },
    -- A click on nothing in particular: the chest goes down again.
    { name = "EDGE", on_click = function() leave() return RESPONSE.IGNORE end },
  },
}

if game:Get("chest_open") == 1 then
  if game:Get("chest_gold_taken") == 0 then
    table.insert(scene_spec.actorlist, { name = "opener", command = function(a) show_open() end })
  else
    table.insert(scene_spec.actorlist, { name = "empty", image = "chest_open.png" })
  end
else
  table.insert(scene_spec.actorlist, { name = "lid", halo = "lid", point_at_name = "chest_lid",
    on_click = function()
      line("garvo_chest")
      return RESPONSE.IGNORE
    end })
end
-- The dials stay as they were left; once the chest is open they no longer turn.
for i = 1, 3 do
  table.insert(scene_spec.actorlist, { name = "dial" .. i, halo = "dial", point_at_name = "chest_dial",
    command = function(a)
      a:SetPositionXY((i - 1) * 60, 0)
      a:LoadImage("dial_" .. digit(i) .. ".png")
    end,
    on_click = function(hand, self)
      turn(i, self)
      return RESPONSE.IGNORE
    end })
end
