local t = setmetatable({}, {__len = function() return math.maxinteger - 1 end})
Formula = {}
function Formula.f() table.insert(t, 1, 0) end
function Formula.g() return #table.concat(t) end
function Formula.h() return table.unpack(t) end
