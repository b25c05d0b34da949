-- One burst of sparks where its parent put it; gone when the sparks are.
Emitter{ image = "quest/fx/spark", burst = 12, count = 12, rate = 0, life = { 500, 800 }, speed = { 30, 70 },
         angle = { 0, 360 }, size = { 1.2, 0.2 }, color = { 1, 1, 0.7, 1 }, color_end = { 1, 0.5, 0.1, 0 },
         locus = dLocus, blend = "add" }
local t = 0
function update(ms)
  t = t + ms
  if t >= 900 then Done() end
end
