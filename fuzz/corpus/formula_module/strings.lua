Formula = {}
function Formula.f() local a, b = string.rep("x", 4e6), string.rep("x", 4e6) while a == b do end end
function Formula.g() return string.format("%5.2f %d %s", 1.5, 2, "x"):len() end
