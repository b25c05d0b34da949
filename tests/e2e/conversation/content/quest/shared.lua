-- Where the conversation has got to, for the test script to read.
function progress(s) game:SetString("progress", s) end
