-- Opens the pages for as long as the test runs.
return function()
  while true do DoModal("layouts/pages.lua") end
end
