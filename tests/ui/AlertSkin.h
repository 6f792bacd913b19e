/*
 * Supplies one JSON skin as a constant string. A root class without a visible background carries
 * the dialogs as named children, and each child refers to a class of the same document that lays
 * out its texts and buttons.
 */
#pragma once
// A small alert skin with the dialog kinds the tests open: a plain dialog,
// the recharge dialog and the gold-consumption dialog with its check box.
namespace uitest {

// Parts are told apart by name, so a rename here has to be followed where they are looked up.
// RechargeKind has no txt_content, btn_yes or btn_no, and the texts of GoldKind start empty.
// CheckBox is selected on frame 1 and unselected on frame 2; the tick's range [1,1] keeps it to
// the selected one.
inline constexpr const char* kAlertSkin = R"({"classes":[{"name":"alert.GameAlert","size":[360,200],"alpha":0,"children":[
  {"name":"mc_systemDialog","class":"DialogKind"},
  {"name":"mc_rechargeDialog","class":"RechargeKind"},
  {"name":"mc_goldConsumption","class":"GoldKind"}]},
 {"name":"DialogKind","size":[360,200],"color":"#2d3e50","children":[
  {"name":"txt_title","kind":"text","x":20,"y":10,"size":[320,30],"text":"skin title"},
  {"name":"txt_content","kind":"text","x":20,"y":60,"size":[320,60],"text":"skin text"},
  {"name":"btn_yes","kind":"button","x":60,"y":140,"size":[90,36],"color":"#2e8b57"},
  {"name":"btn_no","kind":"button","x":210,"y":140,"size":[90,36],"color":"#a83232"}]},
 {"name":"RechargeKind","size":[360,200],"color":"#503e2d","children":[
  {"name":"txt_title","kind":"text","x":20,"y":10,"size":[320,30],"text":"充值"},
  {"name":"btn_recharge","kind":"button","x":60,"y":140,"size":[90,36]}]},
 {"name":"CheckBox","frames":2,"size":[24,24],"color":"#ffffff","labels":{"frame_selected":1,"frame_unselected":2},
  "children":[{"name":"mc_tick","kind":"clip","x":4,"y":4,"size":[16,16],"color":"#00aa00","frames":[1,1]}]},
 {"name":"GoldKind","size":[360,200],"color":"#3e2d50","children":[
  {"name":"txt_title","kind":"text","x":20,"y":10,"size":[320,30]},
  {"name":"txt_content","kind":"text","x":20,"y":50,"size":[320,30]},
  {"name":"txt_gold","kind":"text","x":20,"y":90,"size":[100,30]},
  {"name":"mc_checkBox","class":"CheckBox","x":20,"y":120},
  {"name":"btn_yes","kind":"button","x":60,"y":150,"size":[90,36]},
  {"name":"btn_no","kind":"button","x":210,"y":150,"size":[90,36]}]}]})";

}  // namespace uitest
