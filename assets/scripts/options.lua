-- The options screen: five sliders (effects, music and voice volume, walking
-- and talking speed) and check boxes for full screen, sound off, subtitles and
-- the commentary. The options window (TOptions) sets them from the player's
-- profile, plays the volumes live while a slider moves and stores the sliders
-- on SaveVolumes (Done); the check boxes store at once.
local function Slider(name, y, label, visible)
  return MenuLabel(name .. "label", 130, y, 200, label, { visible = visible ~= false }),
         TSlider{ name = name, x = 340, y = y, w = 300, h = 32, thumbsize = 32, track = "ui/slider_track",
                  thumb = "ui/slider_knob", visible = visible ~= false }
end

local function Check(name, x, y, label, command)
  return MenuCheck(name, x, y, command), MenuLabel(name .. "label", x + 46, y, 220, label)
end

local panel = { name = "optionswin", x = 0, y = 0, w = 800, h = 600 }
local function Add(...)
  for _, w in ipairs({ ... }) do panel[#panel + 1] = w end
end

Add(Slider("sfxlevelslider", 100, "options_sfx"))
Add(Slider("musiclevelslider", 150, "options_music"))
-- A game built without voice-over has no voices to set.
Add(Slider("voxlevelslider", 200, "options_vox", IsVoiceEnabled == nil or IsVoiceEnabled()))
Add(Slider("walkspeedslider", 250, "options_walkspeed"))
Add(Slider("talkspeedslider", 300, "options_talkspeed"))
Add(Check("fullscreen", 130, 360, "options_fullscreen", function()
  -- A refused switch keeps the box as it was.
  if not ToggleFullScreen() then SetMenuButtonOn("fullscreen", not IsMenuButtonOn("fullscreen")) end
end))
Add(Check("mutebox", 420, 360, "options_mute", function() ToggleSoundMute() end))
Add(Check("subtitle", 130, 410, "options_subtitles", function() ToggleSubtitle() end))
-- The commentary box comes with an award; until then a line stands in for it
-- (the options window hides whichever does not apply, this file its label).
local unlocked = game ~= nil and game:HasAward("garvo_ballooning")
Add(MenuCheck("commentary_on", 420, 410, function() ToggleCommentary() end))
Add(zuTextX{ name = "commentary_onlabel", x = 466, y = 410, w = 220, h = 36, label = "options_commentary",
             font = MenuLabelFont, align = 0 + 4, visible = unlocked })
Add(zuTextX{ name = "commentary_off", x = 420, y = 410, w = 260, h = 36, label = "options_commentary_locked",
             font = MenuLabelFont, align = 0 + 4 })
Add(MenuButton("done", 150, 490, "options_done", function() SaveVolumes() end, { close = true }))
Add(MenuButton("cancel", 410, 490, "options_cancel", nil, { close = true }))

return zuModalWindow{ name = "options", x = 0, y = 0, w = 800, h = 600,
  Image{ name = "background", x = 0, y = 0, w = 800, h = 600, image = "ui/menu_background" },
  zuWindow{ name = "shade", x = 100, y = 20, w = 600, h = 560, background = "1a1208c0" },
  Text{ name = "heading", x = 100, y = 30, w = 600, h = 50, label = "options_heading", align = 1 + 4,
        font = MenuHeadingFont },
  TOptions(panel),
}
