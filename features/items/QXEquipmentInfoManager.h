#pragma once
// The equipment store: the player's pieces in arrival order, from the
// login's "equipments", the push of new pieces (30018) and the replies of the
// three equipment requests it writes (strengthen 20154, inlay souls 20155,
// dress a warrior 20156). A worn piece is handed to its wearer's record.
// Replies naming a piece or a wearer the stores do not hold skip that entry.
//
// The push stores a piece whose userEquipmentId it already holds in that
// piece's place (a repeated push must not show one piece twice).
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/objects/QXEquipmentInfo.h"
#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXItemInfoManager;
class QXUserInfo;
class QXWarriorInfoManager;

class QXEquipmentInfoManager {
 public:
  using Piece = std::shared_ptr<QXEquipmentInfo>;
  using Pieces = std::vector<Piece>;

  QXEquipmentInfoManager();

  // The stores the replies change; until set, those changes are skipped.
  void setRecords(QXWarriorInfoManager* warriors, QXUserInfo* account, QXItemInfoManager* items);

  // The merged login reply's "equipments", then the combat power without a notice.
  void onLoginRecvEquimentInfo(const runtime::amf::Value& response);

  const Pieces& equipments() const { return equipments_; }
  // Worn by nobody, by slot kind then level, both ascending.
  Pieces getCanEquipList() const;
  // Of one slot: the worn ones first, then the others, each by level descending.
  Pieces getEquipListByPos(std::int32_t pos = 1) const;
  Pieces getEquipListByWarriorID(std::int32_t userWarriorId) const;
  Piece getEquipInfo(std::int32_t userEquipmentId) const;
  Piece getEquipInfoByEquipmentId(std::int32_t equipmentId) const;
  Piece removeEquipInfo(std::int32_t userEquipmentId);
  void updateWarriorEquipments(std::int32_t userWarriorId, const runtime::amf::Value& pieces);

  void sendUpGradeInfoToService(std::int32_t userEquipmentId, bool isCostGold) const;
  void addSoulToEquip(std::int32_t userEquipmentId, const std::vector<std::int32_t>& souls) const;
  void addEquipToWarrior(std::int32_t userWarriorId, const std::vector<std::int32_t>& equips) const;

  // The reply and push handlers (the bus calls them with the body).
  void onUpgrade(const runtime::amf::Value& body);
  void onSoul(const runtime::amf::Value& body);
  void onDress(const runtime::amf::Value& body);
  void onPush(const runtime::amf::Value& body);

 private:
  void addPiece(const runtime::amf::Value& object, bool announce);
  void handToWearer(const Piece& piece) const;
  void refresh(const runtime::amf::Value& object) const;
  static void showForceChange();

  Pieces equipments_;
  QXWarriorInfoManager* warriors_ = nullptr;
  QXUserInfo* account_ = nullptr;
  QXItemInfoManager* items_ = nullptr;
  QXFunctionScope bus_;
};
