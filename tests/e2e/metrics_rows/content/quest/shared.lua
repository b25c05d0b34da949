-- Every actor line goes to the game state, where the test script reads it.
function say(s)
  local log = game:GetString("actorlog")
  game:SetString("actorlog", log == "" and s or log .. "," .. s)
end
