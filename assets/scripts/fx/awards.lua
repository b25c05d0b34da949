-- Over the awards' parchment: a soft glow where the effect sits, and every
-- second a burst of sparks (a child effect) at a new place along the top.
Emitter{ image = "quest/fx/spark", rate = 10, life = { 900, 1500 }, speed = { 8, 20 }, angle = { -120, -60 },
         size = { 1.4, 0.4 }, color = { 1, 0.95, 0.6, 0.9 }, color_end = { 1, 0.7, 0.2, 0 }, area = { 300, 20 },
         locus = dLocus, blend = "add" }
local t, n = 0, 0
local places = { -180, -60, 60, 180 }
function update(ms)
  t = t + ms
  if t >= 1000 then
    t = t - 1000
    n = n % #places + 1
    CreateFx{ spec = "fx/awardburst.lua", x = places[n], y = -10, layer = 1 }
  end
end
