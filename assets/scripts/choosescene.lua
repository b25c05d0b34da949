-- The scene chooser: one check button per scene of the scene list, Go and
-- Back. The chooser window (TChooseScene) hands the scene labels to
-- UpdateSceneList below and reads the choice back from "button0", "button1", ...
-- Go starts a fresh game at the chosen scene ("gSceneStarted" tells the menu).
local kSlots = 8

local function Pick(index)
  for i = 0, kSlots - 1 do SetMenuButtonOn("button" .. i, i == index) end
end

function UpdateSceneList(current, count, labels)
  for i = 0, kSlots - 1 do
    local label = labels[i + 1]
    ShowMenuWindow("button" .. i, label ~= nil)
    SetMenuText("button" .. i, label and MenuString(label) or "")
  end
  Pick(current)
  ShowMenuWindow("go", count > 0)
  SetMenuText("notice", count == 0 and GetString("scenes_none") or "")
end

local scenes = { name = "scenes", x = 0, y = 0, w = 800, h = 600,
  MenuButton("go", 150, 510, "scenes_go", function()
    gSceneStarted = StartAtScene(GetCurrentSelectedScene())
    if gSceneStarted then
      PopModal()
    else
      SetMenuText("notice", GetString("menu_cannot_start"))
    end
  end),
  MenuButton("back", 410, 510, "scenes_back", nil, { close = true }),
  zuTextX{ name = "notice", x = 100, y = 460, w = 600, h = 40, label = "#", align = 1 + 4, font = MenuLabelFont },
}
for i = 0, kSlots - 1 do
  scenes[#scenes + 1] = MenuButton("button" .. i, 150 + math.floor(i / 4) * 260, 90 + (i % 4) * 66, "#",
                                   function() Pick(i) end, { toggle = true })
end

return zuModalWindow{ name = "choosescene", x = 0, y = 0, w = 800, h = 600,
  Image{ name = "background", x = 0, y = 0, w = 800, h = 600, image = "ui/menu_background" },
  Text{ name = "heading", x = 100, y = 16, w = 600, h = 50, label = "scenes_heading", align = 1 + 4,
        font = MenuHeadingFont },
  TChooseScene(scenes),
}
