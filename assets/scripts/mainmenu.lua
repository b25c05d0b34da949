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
    SetMenuText("notice", GetString("menu_cannot_start"))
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
    MenuButton("play", 140, 260, "menu_play", function() StartGame(STARTMODE.NEW) end),
    MenuButton("load_game", 140, 330, "menu_load", function() StartGame(STARTMODE.LOAD) end),
    MenuButton("changeplayer", 140, 400, "menu_changeplayer", function()
      DoModal("scripts/chooseplayer.lua")
      SetWelcomeName()
    end),
    MenuButton("options", 420, 260, "menu_options", function() DoModal("scripts/options.lua") end),
    MenuButton("scenes", 420, 330, "menu_scenes", function()
      gSceneStarted = false
      DoModal("scripts/choosescene.lua")
      if gSceneStarted then OpenGameScreen() end
    end),
    MenuButton("quit", 420, 400, "menu_quit", function()
      if not gQuitAsked then
        gQuitAsked = true
        DisplayDialog{ "scripts/quitdialog.lua" }
      end
    end),
    MenuSmallButton("log", 210, 476, "menu_log", function() DoModal("scripts/chapterlog.lua") end),
    MenuSmallButton("showhiscores", 340, 476, "menu_hiscores", function() DoModal("scripts/hiscores.lua") end),
    MenuSmallButton("showcredits", 470, 476, "menu_credits", function() DoModal("scripts/credits.lua") end),
    zuTextX{ name = "notice", x = 100, y = 536, w = 600, h = 50, label = "#", align = 1 + 4, font = MenuLabelFont },
  },
}
