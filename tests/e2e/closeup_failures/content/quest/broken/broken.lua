scene_spec = { actorlist = {
