Formula = {}
local g
function Formula.setRandomSeed(s) g = s end
function Formula.f() return g:rand() + g:betweenInt(1, 6) end
function Formula.g() return g:isHit(0.5) and 1 or 0 end
function Formula.h() return table.move({1,2,3}, 1, 3, 2)[3] end
