-- A room with a post to click and a hero whose thread opens a close-up and
-- waits until it is over, as a door to a close-up does.
scene_spec = { actorlist = {
  { name = "hero", command = function(a) a:SetMode(MODE.FOLLOWCLICKS) end },
  { name = "post", halo = "post", command = function(a) a:SetPositionXY(380, 280) end,
    on_click = function() game:Set("post_clicks", game:Get("post_clicks") + 1) return RESPONSE.IGNORE end },
} }
function open(name)
  scene.hero:StartProc(function(a)
    scene:ChainToSubScene(name)
    coroutine.yield(RESUME.ON_SUBSCENE_OVER)
    game:Set("waits_over", game:Get("waits_over") + 1)
  end)
end
