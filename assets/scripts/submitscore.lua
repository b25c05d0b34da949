-- The score submission dialog. The game hands it its starting values (the last
-- anonymous name, a remembered account without its password, the score or the
-- medals mode); SubmitToServer sends, and the dialog closes by itself when the
-- service answered, leaving "qualified" or "success" in gReturnValue.
-- gSubmitMedals set before DoModal submits the medals instead of the score.
assert(loadstring(GetLuaServerSubmitSetupVars(gSubmitMedals == true), "=submit setup"))()

local ink = { 0.3, 0.18, 0.05, 1 }
local font = { "fonts/arial.mvec", 18, ink }
local small = { normal = "ui/button_small", rollover = "ui/button_small_rollover", pressed = "ui/button_small_pressed" }
local sounds = { rollover = "audio/sfx/button_rollover", clicked = "audio/sfx/button_click" }
local buttonFont = { "fonts/arial.mvec", 16, { 1, 1, 1, 1 } }

local form = { "nametitle", "nameedit", "accounttitle", "accountedit", "passtitle", "passedit", "remember",
               "remembertitle", "submittoserver", "cancel" }

-- While the request runs only "submitconnect" shows.
function SwitchModes(submitting)
  for _, name in ipairs(form) do ShowMenuWindow(name, not submitting) end
  ShowMenuWindow("submitconnect", submitting)
end

local function Small(name, x, y, label, extra)
  local b = { name = name, x = x, y = y, w = 120, h = 44, label = label, font = buttonFont, images = small,
              sounds = sounds, mask = "ui/button_small_mask" }
  for k, v in pairs(extra or {}) do b[k] = v end
  return tZUButton(b)
end

local function Edit(name, y, text, extra)
  local e = { name = name, x = 170, y = y, w = 300, h = 36, text = text, font = font, length = 32 }
  for k, v in pairs(extra or {}) do e[k] = v end
  return TextEdit(e)
end

return zuModalWindow{ name = "submitscore", x = 140, y = 110, w = 520, h = 380,
  SubmitWindow{ name = "submitwindow", x = 0, y = 0, w = 520, h = 380,
    Image{ name = "parchment", x = 0, y = 0, w = 520, h = 380, image = "ui/panel" },
    Text{ name = "title", x = 20, y = 20, w = 480, h = 36, label = gMedalsMode and "submit_title_medals" or "submit_title",
          align = 1, font = { "fonts/arial.mvec", 24, ink } },
    Text{ name = "nametitle", x = 30, y = 80, w = 140, h = 36, label = "submit_name", font = font },
    Edit("nameedit", 80, gNameEdit),
    Text{ name = "accounttitle", x = 30, y = 130, w = 140, h = 36, label = "submit_account", font = font },
    Edit("accountedit", 130, gAccountEdit),
    Text{ name = "passtitle", x = 30, y = 180, w = 140, h = 36, label = "submit_password", font = font },
    Edit("passedit", 180, gPassEdit, { password = true }),
    Button{ name = "remember", x = 170, y = 228, w = 36, h = 36, toggle = true, on = gRemember,
            images = { normal = "ui/check_off", on = "ui/check_on" } },
    Text{ name = "remembertitle", x = 214, y = 230, w = 260, h = 36, label = "submit_remember", font = font },
    Small("submittoserver", 120, 300, "submit_send", { visible = gNameEdit ~= "" or gAccountEdit ~= "",
      command = function()
        SubmitToServer(GetMenuEditText("nameedit"), GetMenuEditText("accountedit"), GetMenuEditText("passedit"),
                       IsMenuButtonOn("remember"), gMedalsMode)
      end }),
    Small("cancel", 280, 300, "submit_cancel", { close = true }),
    Text{ name = "submitconnect", x = 30, y = 140, w = 460, h = 60, label = "submit_connecting", align = 1,
          font = font, visible = false },
    Text{ name = "submiterror", x = 30, y = 100, w = 460, h = 150, label = "#", font = font, visible = false },
    Small("submiterrorok", 200, 300, "submit_ok", { visible = false, close = true }),
  },
}
