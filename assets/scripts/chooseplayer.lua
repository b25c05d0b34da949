-- The player chooser: up to ten players on check buttons, a box for a new
-- player's name, and Delete and OK. The chooser window (TChoosePlayer) hands
-- the players to UpdatePlayerChoices below and reads the choice back from the
-- buttons "button0" to "button9".
local kSlots = 10

-- Only the chosen one stays on.
local function Pick(index)
  for i = 0, kSlots - 1 do SetMenuButtonOn("button" .. i, i == index) end
end

function UpdatePlayerChoices(current, count, names)
  for i = 0, kSlots - 1 do
    local name = names[i + 1]
    ShowMenuWindow("button" .. i, name ~= nil)
    ShowMenuWindow("name" .. i, name ~= nil)
    SetMenuText("name" .. i, name or "", true)
  end
  Pick(current)
  ShowMenuWindow("delete", count > 0)
  ShowMenuWindow("ok", count > 0)
  SetMenuText("notice", count == 0 and GetString("player_first") or "")
end

local function CreatePlayer()
  local name = GetMenuEditText("newname")
  if name == "" then
    SetMenuText("notice", GetString("player_noname"))
  elseif IsNameInUse(name) then
    SetMenuText("notice", GetString("player_nameinuse"))
  else
    CreateNewUser(name)
    SetMenuEditText("newname", "")
    SetPlayerChoices()
  end
end

local slots = {}
for i = 0, kSlots - 1 do
  local x, y = 150 + math.floor(i / 5) * 260, 80 + (i % 5) * 60
  slots[#slots + 1] = tZUButton{ name = "button" .. i, x = x, y = y, w = 240, h = 56, toggle = true,
                                 images = MenuButtonImages, sounds = MenuButtonSounds, mask = "ui/button_mask",
                                 cursor = "cursor_object", command = function() Pick(i) end }
  -- Names are drawn as typed (never as markup) over their buttons.
  slots[#slots + 1] = zuTextX{ name = "name" .. i, x = x, y = y, w = 240, h = 56, label = "#", plain = true,
                               align = 1 + 4, font = MenuButtonFont }
end

local players = { name = "players", x = 0, y = 0, w = 800, h = 600,
  MenuLabel("newnamelabel", 150, 392, 400, "player_newname"),
  Image{ name = "newnamebox", x = 150, y = 428, w = 320, h = 44, image = "ui/textedit" },
  TextEdit{ name = "newname", x = 162, y = 432, w = 296, h = 36, length = 20, utf8 = true, label = "#",
            font = { "fonts/arial.mvec", 22, { 0.2, 0.1, 0.02, 1 } }, align = 0 + 4 },
  MenuSmallButton("create", 490, 428, "player_create", CreatePlayer),
  MenuButton("delete", 150, 500, "player_delete", function()
    DeleteUser(GetCurrentSelectedUser())
    SetPlayerChoices()
  end),
  MenuButton("ok", 410, 500, "player_ok", function() SetCurrentUser(GetCurrentSelectedUser()) end,
             { close = true }),
  zuTextX{ name = "notice", x = 100, y = 560, w = 600, h = 36, label = "#", align = 1 + 4, font = MenuLabelFont },
}
for _, s in ipairs(slots) do players[#players + 1] = s end

return zuModalWindow{ name = "chooseplayer", x = 0, y = 0, w = 800, h = 600,
  Image{ name = "background", x = 0, y = 0, w = 800, h = 600, image = "ui/menu_background" },
  Text{ name = "heading", x = 100, y = 16, w = 600, h = 50, label = "player_heading", align = 1 + 4,
        font = MenuHeadingFont },
  TChoosePlayer(players),
}
