Formula = {}
local function closer() return setmetatable({}, {__close = function() local y <close> = closer() while true do end end}) end
function Formula.f() local x <close> = closer() while true do end end
