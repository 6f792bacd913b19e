Formula = {}
function Formula.f() local s = string.rep("x", 7e6) return #s end
function Formula.g() while true do local s = ("x"):rep(7e6) end end
