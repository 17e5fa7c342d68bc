-- Posts random scores to the "gold" board, each request with one of the tokens in tokens.txt.
local tokens = {}
for line in io.lines(os.getenv("VERDANT_TOKENS") or "tokens.txt") do tokens[#tokens + 1] = line end
local counter = 0
request = function()
  counter = counter + 1
  local token = tokens[(counter % #tokens) + 1]
  local body = string.format('{"score":%d}', math.random(0, 1000000))
  return wrk.format("POST", "/v1/boards/gold/scores",
                    {["Authorization"] = "Bearer " .. token, ["Content-Type"] = "application/json"}, body)
end
