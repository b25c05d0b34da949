-- A red square at the party's origin (it moves with the fountain); done after 600 ms.
Emitter{ burst = 1, count = 1, rate = 0, life = { 100000, 100000 }, speed = { 0, 0 },
         pixels = 10, color = { 1, 0, 0, 1 }, locus = { 0, 0 } }
local t = 0
function update(ms)
  t = t + ms
  if t >= 600 then Done() end
end
