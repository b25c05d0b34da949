-- What the actors did goes to the game state, where the test script reads it.
function note(key, s) game:SetString(key, s) end
