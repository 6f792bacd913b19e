Formula = {}
function Formula.f() while true do end end
function Formula.gByObject(a) return a.a + a.b end
