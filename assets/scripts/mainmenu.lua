-- The main menu: the title, sparks, the welcome line and the buttons. The menu
-- window (TMainMenu) keeps the music going, fills the welcome line and hides
-- what makes no sense yet (no player: no change of player or loading; no saved
-- game: no loading and no chapter log).

-- Starts a game in a start mode; the game screen takes over once it exists.
local function StartGame(mode)
  if GetNumUsers() == 0 then
    DoModal("scripts/chooseplayer.lua")
    SetWelcomeName()
    if GetNumUsers() == 0 then return end
  end
  if SetStartMode(mode) then
    OpenGameScreen()
  else
    local nothing = mode ~= STARTMODE.NEW and not IsSavedGamePresent()
    SetMenuText("notice", GetString(nothing and "menu_nothing_saved" or "menu_cannot_start"))
  end
end

-- The game screen shows the scene the start loaded; the menu comes back when
-- the game screen closes.
function OpenGameScreen()
  DoModal("scripts/game.lua")
end

return zuModalWindow{ name = "mainmenu", x = 0, y = 0, w = 800, h = 600,
  TMainMenu{ name = "menu", x = 0, y = 0, w = 800, h = 600,
    Image{ name = "background", x = 0, y = 0, w = 800, h = 600, image = "ui/menu_background" },
    Image{ name = "title", x = 100, y = 0, w = 600, h = 200, image = "ui/title" },
    tMenuParty{ name = "sparkles", x = 0, y = 0, w = 800, h = 600, file = "scripts/fx/menusparkles.lua",
                px = 400, py = 180 },
    zuTextX{ name = "welcome", x = 100, y = 196, w = 600, h = 40, label = "#", plain = true, align = 1 + 4,
             font = MenuHeadingFont },
    -- The parrot on the title flaps its wings; the pointer over it shows its tip.
    tMenuSprite{ name = "parrot", x = 640, y = 178, file = "quest/actors/parrot", anim = "DoFlap" },
    zuTextX{ name = "parrottip", x = 380, y = 92, w = 240, h = 56, background = "000000a0", label = "#", plain = true, align = 1 + 4,
             font = MenuLabelFont, visible = false },
    RolloverWindow{ name = "parrotspot", x = 600, y = 80, w = 80, h = 100, activate = "parrottip",
                    text = GetString("menu_parrot_tip") },
    MenuButton("play", 140, 236, "menu_play", function() StartGame(STARTMODE.NEW) end),
    MenuButton("resume_game", 140, 296, "menu_resume", function() StartGame(STARTMODE.RESUME) end),
    MenuButton("load_game", 140, 356, "menu_load", function() StartGame(STARTMODE.LOAD) end),
    MenuButton("changeplayer", 140, 416, "menu_changeplayer", function()
      DoModal("scripts/chooseplayer.lua")
      SetWelcomeName()
    end),
    MenuButton("options", 420, 236, "menu_options", function() DoModal("scripts/options.lua") end),
    MenuButton("scenes", 420, 296, "menu_scenes", function()
      gSceneStarted = false
      DoModal("scripts/choosescene.lua")
      if gSceneStarted then OpenGameScreen() end
    end),
    MenuButton("activities", 420, 356, "menu_activities", function() DoModal("scripts/activities.lua") end),
    MenuButton("quit", 420, 416, "menu_quit", function()
      if not gQuitAsked then
        gQuitAsked = true
        DisplayDialog{ "scripts/quitdialog.lua" }
      end
    end),
    MenuSmallButton("log", 150, 484, "menu_log", function() DoModal("scripts/chapterlog.lua") end),
    MenuSmallButton("showhiscores", 280, 484, "menu_hiscores", function() DoModal("scripts/hiscores.lua") end),
    MenuSmallButton("showawards", 410, 484, "menu_awards", function() DoModal("scripts/awards.lua") end),
    MenuSmallButton("showcredits", 540, 484, "menu_credits", function() DoModal("scripts/credits.lua") end),
    -- The publisher's page opens in the player's browser.
    tZUButton{ name = "privacy", x = 8, y = 572, w = 180, h = 24, label = "menu_privacy", cursor = "cursor_object",
               font = { "fonts/arial.mvec", 16, { 0.85, 0.93, 1, 1 } }, sounds = MenuButtonSounds,
               command = function() LaunchPrivacyPolicy() end },
    zuTextX{ name = "notice", x = 200, y = 532, w = 400, h = 40, label = "#", align = 1 + 4, font = MenuLabelFont },
  },
}
