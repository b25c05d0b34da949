-- The start-up script. Its top level runs during start-up and sets up what
-- every menu layout shares (the look of buttons and texts); the function it
-- returns runs as a script thread that opens the screens: the player chooser
-- while nobody has a profile yet, then the main menu, again and again.
MenuButtonImages = { normal = "ui/button", rollover = "ui/button_rollover", pressed = "ui/button_pressed",
                     on = "ui/button_pressed" }
MenuSmallButtonImages = { normal = "ui/button_small", rollover = "ui/button_small_rollover",
                          pressed = "ui/button_small_pressed" }
MenuButtonSounds = { rollover = "audio/sfx/button_rollover", clicked = "audio/sfx/button_click" }
MenuButtonFont = { "fonts/arial.mvec", 22, { 1, 1, 1, 1 }, outline_color = { 0.25, 0.12, 0.02, 1 }, outline_size = 2 }
MenuHeadingFont = { "fonts/arial.mvec", 30, { 1, 0.93, 0.6, 1 }, outline_color = { 0.3, 0.15, 0.02, 1 }, outline_size = 2 }
MenuLabelFont = { "fonts/arial.mvec", 20, { 1, 0.96, 0.85, 1 } }

function MenuButton(name, x, y, label, command, extra)
  local b = { name = name, x = x, y = y, w = 240, h = 56, label = label, font = MenuButtonFont,
              images = MenuButtonImages, sounds = MenuButtonSounds, mask = "ui/button_mask",
              cursor = "cursor_object", command = command }
  for k, v in pairs(extra or {}) do b[k] = v end
  return tZUButton(b)
end

function MenuSmallButton(name, x, y, label, command, extra)
  local b = { name = name, x = x, y = y, w = 120, h = 44, label = label, font = MenuButtonFont,
              images = MenuSmallButtonImages, sounds = MenuButtonSounds, mask = "ui/button_small_mask",
              cursor = "cursor_object", command = command }
  for k, v in pairs(extra or {}) do b[k] = v end
  return tZUButton(b)
end

-- A check box: a toggle button showing ui/check_on while it is on.
function MenuCheck(name, x, y, command)
  return tZUButton{ name = name, x = x, y = y, w = 36, h = 36, toggle = true, command = command,
                    images = { normal = "ui/check_off", on = "ui/check_on" }, sounds = MenuButtonSounds,
                    cursor = "cursor_object" }
end

function MenuLabel(name, x, y, w, label, extra)
  local t = { name = name, x = x, y = y, w = w, h = 36, label = label, font = MenuLabelFont, align = 0 + 4 }
  for k, v in pairs(extra or {}) do t[k] = v end
  return zuTextX(t)
end

-- A string-table text, or the label itself when the table has none.
function MenuString(label)
  local s = GetString(label)
  if s:find("#####", 1, true) then return label end
  return s
end

MenuMusic = "audio/music/mainmenumusic"

return function()
  while true do
    if GetNumUsers() == 0 then
      -- The music is the menu's; it plays on when the main menu opens.
      sfx:SetMenuMusic(MenuMusic, true)
      DoModal("scripts/chooseplayer.lua")
    end
    local _, opened = DoModal("scripts/mainmenu.lua")
    if opened == false then
      -- The main menu cannot be shown (the error dialog says why): rather than
      -- failing again at once, ask whether to quit; No tries the menu again.
      gQuitAsked = true
      local _, asked = DoModal("scripts/quitdialog.lua")
      gQuitAsked = false
      if asked == false then Quit() end  -- not even the question can be shown
    end
    WaitFrames(1)
  end
end
