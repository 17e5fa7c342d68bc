-- The player's rank and the rows around it, for the tokens in tokens.txt in turn.
local tokens = {}
for line in io.lines(os.getenv("VERDANT_TOKENS") or "tokens.txt") do tokens[#tokens + 1] = line end
local counter = 0
request = function()
  counter = counter + 1
  return wrk.format("GET", "/v1/boards/gold/me", {["Authorization"] = "Bearer " .. tokens[(counter % #tokens) + 1]})
end
