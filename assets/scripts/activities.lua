-- The activities: games of their own beside the voyage. An activity starts
-- from the saved game's state (STARTMODE.ACTIVITY: the awards and the score so
-- far) and loads its scene with JumpToActivity, a global of the scene chooser
-- window (TChooseScene) that this menu holds for it. Its game screen is named
-- "gametop", so its pause menu's "Back" (and the scene's QuitToLastMenu) comes
-- back here, while "Main menu" goes all the way back.
local function Start(name)
  if not SetStartMode(STARTMODE.ACTIVITY) or not JumpToActivity(name) then
    SetMenuText("notice", GetString("menu_cannot_start"))
    return
  end
  gGameScreenName = "gametop"
  DoModal("scripts/game.lua")
  gGameScreenName = nil
end

-- The chooser hands its list here; this menu offers its own activities.
function UpdateSceneList(current, count, labels) end

return zuModalWindow{ name = "activities", x = 0, y = 0, w = 800, h = 600,
  Image{ name = "background", x = 0, y = 0, w = 800, h = 600, image = "ui/menu_background" },
  Text{ name = "heading", x = 100, y = 16, w = 600, h = 50, label = "activities_heading", align = 1 + 4,
        font = MenuHeadingFont },
  TChooseScene{ name = "chooser", x = 0, y = 0, w = 800, h = 600,
    Image{ name = "bouncepicture", x = 150, y = 150, w = 64, h = 64, image = "quest/items/rope" },
    -- The pointer on the picture tells what the activity is.
    RolloverWindow{ name = "bouncespot", x = 150, y = 150, w = 64, h = 64, activate = "activitytip",
                    text = GetString("activity_bounce_tip") },
    MenuButton("bounce", 240, 154, "activity_bounce", function() Start("bounce") end),
    zuTextX{ name = "activitytip", x = 100, y = 260, w = 600, h = 40, label = "#", plain = true, align = 1 + 4,
             font = MenuLabelFont, visible = false },
    zuTextX{ name = "notice", x = 100, y = 440, w = 600, h = 40, label = "#", align = 1 + 4, font = MenuLabelFont },
    MenuButton("back", 280, 510, "scenes_back", nil, { close = true }),
  },
}
