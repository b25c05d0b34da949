-- Shared by every scene: the hero as each scene spawns him, the items, and
-- what he says when an item is used where it does nothing.

items = {
  -- A number over an icon (its overtext) tells how many there are.
  crackers = { key = "crackers", text = "item_crackers", anim = "quest/items/crackers", cursor = "crackers",
               overtext = "3", overtext_color = { r = 1, g = 1, b = 1, a = 1 } },
  rope = { key = "rope", text = "item_rope", anim = "quest/items/rope", cursor = "rope" },
  pieces_o_eight = { key = "pieces_o_eight", text = "item_pieces_o_eight", anim = "quest/items/pieces_o_eight",
                     cursor = "pieces_o_eight", overtext = "8", overtext_color = { r = 1, g = 1, b = 1, a = 1 } },
  flag = { key = "flag", text = "item_flag", anim = "quest/items/flag", cursor = "flag" },
  hat = { key = "hat", text = "item_hat", anim = "quest/items/hat", cursor = "hat" },
  -- The magic bag's one item: it shows in the small strip above the bar.
  compass = { key = "compass", text = "item_compass", anim = "quest/items/compass", cursor = "compass" },
}

-- An item still in flight when its scene was left has landed.
for _, bag in ipairs({ BAG_INV, BAG_MAGIC }) do
  local i = 0
  while bag:GetInventoryKey(i) ~= "" do
    bag:ShowInventory(bag:GetInventoryKey(i), true)
    i = i + 1
  end
end

-- An item found in a scene flies from where it lay into its slot on the bar,
-- over the HUD (an actor at DEPTH_OVER_HUD, placed in screen coordinates),
-- and its icon shows once it is there. "from" is the scene point it leaves.
local FLY_STEPS = 25
local REST_STEPS = 15
function fly_to_bag(bag, item, from)
  bag:AddInventory(item)
  bag:ShowInventory(item.key, false)
  local camera = scene:GetCameraPosition()
  local x0, y0 = from.x - camera.x, from.y - camera.y
  scene:Spawn{ name = "flying_" .. item.key, image = item.anim,
    command = function(a)
      a:AddFlag(AFLAG.AFLAG_FIXED_SCREEN)
      a:SetDepthMode(DEPTH.DEPTH_OVER_HUD)
      a:SetScale(0.75)
      -- The image hangs from its top left corner: centre it on the way.
      local half = a:GetImageSize().x * 0.75 / 2
      local to = bag:GetInventoryLocation(item.key)
      for i = 1, FLY_STEPS do
        local t = i / FLY_STEPS
        a:SetPositionXY(x0 + (to.x - x0) * t - half, y0 + (to.y - y0) * t - half)
        coroutine.yield(RESUME.ON_DELAY, 1)
      end
      coroutine.yield(RESUME.ON_DELAY, REST_STEPS)
      bag:ShowInventory(item.key, true)
      a:Expire()
    end }
end

-- Counts the chapter log shows: add n to a game-state number.
function count(name, n)
  game:Set(name, game:Get(name) + n)
end

-- The diary: what GARVO has been through, one entry per event, in the order
-- it happened. The scene's diary object is gone with the scene, so the keys
-- live in the game state ("diary_keys", comma separated) and each scene fills
-- a fresh diary from them; the HUD's diary page reads the same keys. A new
-- entry makes the diary button pulse until the page is opened.
diary = Factory("tDiary")
local function diary_add(key) diary:AddDiaryEntry(key, "voyage", "diary_" .. key) end
for key in game:GetString("diary_keys"):gmatch("[^,]+") do diary_add(key) end

-- Everything there is to write; the chapter log's "progress" is the share of it written.
local DIARY_EVENTS = 12  -- wake crackers keeper parrot hat rope chest turtle trampoline flag sailed float

function note(key)
  local keys = game:GetString("diary_keys")
  if ("," .. keys .. ","):find("," .. key .. ",", 1, true) then return end
  keys = keys == "" and key or keys .. "," .. key
  game:SetString("diary_keys", keys)
  game:Set("flash_diary", 1)
  local _, commas = keys:gsub(",", "")
  game:Set("progress", math.floor(100 * (commas + 1) / DIARY_EVENTS))
  diary_add(key)
end

-- GARVO at (x, y), following the player's clicks. Flippable: the west side
-- is the east side mirrored. A scene that wants more of him (depth, light)
-- passes "more", which runs on his thread once he stands there.
function hero(x, y, more)
  return { name = "GARVO", anim = "quest/actors/garvo",
    command = function(a)
      a:AddFlag(AFLAG.AFLAG_X_FLIPPABLE)
      a:SetPositionXY(x, y)
      a:SetMode(MODE.FOLLOWCLICKS)
      -- Dark words in his white speech bubble.
      a:ModifySaySpec{ color = { r = 0.1, g = 0.08, b = 0.05, a = 1 } }
      if more then more(a) end
    end }
end

-- A line of GARVO's: he says it (voice, and the text by the player's subtitle
-- setting) for about three seconds. Where he is not in the scene (a close-up)
-- only his voice is heard.
local LINE_STEPS = 150
function line(id)
  if scene.GARVO then
    scene.GARVO:Say(id, LINE_STEPS)
  else
    sfx:PlayVox(id, "")
  end
end

-- Where the hero enters a scene: by the door he came through, or at the
-- scene's own start.
function entry(places, default)
  local from = game:GetString("came_from")
  local p = places[from] or default
  return p[1], p[2]
end

-- A door that walks the hero to its walk-to point and then chains.
function door(name, zone, label, target)
  return { name = name, halo = zone, point_at_name = label,
    on_arrive = function(hero, self)
      game:SetString("came_from", game:GetCurrentScene())
      scene:ChainTo(target)
    end }
end

-- An item used on nothing: the compass tells GARVO where to go next (and
-- goes back into its bag); anything else only clicks.
function on_misuse_inv(item, actor, point)
  if item == "compass" then
    game:ClearInvUsage()
    line("garvo_compass")
    return
  end
  sfx:PlaySFX("audio/sfx/button_click")
end

-- The task line of the HUD starts with the voyage's goal.
if game:GetString("update_task_text_value") == "" then game:SetString("update_task_text_value", "task_find_ship") end
