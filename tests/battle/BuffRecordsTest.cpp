// Buffs are records driven by their owner; a picture exists only for a buff
// with a clip that has taken effect. A fixed-seed run of adds, removals and
// expiries on one object against a plain model of the stacking rules: what
// takes and leaves effect in which order, the effect ticks by type, and the
// pictures on the owner's layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "battle/skills/QXBuff.h"
#include "battle/skills/QXDebuff.h"
#include "core/QXGlobaldef.h"
#include "runtime/display/Group.h"
#include "tests/battle/BattleFixture.h"

namespace {

using BuffRecordRow = QXBaseBuff::Row;

template <class Family>
class BuffRecordProbe final : public Family {
 public:
  // The log belongs to the test and must outlive the probe. Entries have the same "+id" and "-id"
  // form as the model's, so the two logs can be compared whole.
  BuffRecordProbe(int id, BuffRecordRow row, std::shared_ptr<BitmapClip> clip, std::vector<std::string>& log)
      : Family(row, std::move(clip)), id_(id), log_(&log) {}

 protected:
  void onActive(QXSceneObject&) override { log_->push_back("+" + std::to_string(id_)); }
  void onDisActive(QXSceneObject&) override { log_->push_back("-" + std::to_string(id_)); }

 private:
  int id_;
  std::vector<std::string>* log_;
};

// One kind of buff of the run: its family and row but for weight and life.
struct BuffRecordKind {
  // Each kind below has a type and an overlap type of its own, so buffs of different kinds never
  // share a key and the model can use the overlap type alone as the key.
  bool debuff;
  int type, overlapType, mode;
};
constexpr int kWaits = 0;  // neither cover nor overlap: a second buff of the key waits
constexpr BuffRecordKind kBuffRecordKinds[] = {
    {false, 1, 1, QXGlobaldef::BUFF_OVERLAP_MODE_COVER},
    {true, 6, 2, QXGlobaldef::BUFF_OVERLAP_MODE_OVERLAP},
    {true, 8, 3, kWaits},
    {false, 4, 4, QXGlobaldef::BUFF_OVERLAP_MODE_COVER},
};

// The stacking rules written out plainly, one buff a record.
struct BuffRecordModel {
  struct Buff {
    int id;
    BuffRecordKind kind;
    int weight;
    bool clip;
    // The tick of expiry. The model does not act on it by itself: the run removes the buffs whose
    // endTick has come.
    int endTick;
    // effectTicks holds the latest finished period in effect, not a sum of periods.
    int startTick = 0, effectTicks = 0;
    bool inEffect = false;
  };

  std::vector<Buff> listed;                // in the order added
  std::map<int, std::vector<int>> inEffect;  // by key (the overlap type here), ids in order
  std::vector<int> shown;                  // ids of the pictures on the layer, in order
  std::map<int, int> ticksByType;
  std::vector<std::string> log;
  int now = 0;

  // The pointer leads into the listed vector, so it is good only until the next push_back or erase
  // there.
  Buff* find(int id) {
    auto it = std::find_if(listed.begin(), listed.end(), [&](const Buff& b) { return b.id == id; });
    return it == listed.end() ? nullptr : &*it;
  }
  void activate(Buff& b) {
    if (b.clip) shown.push_back(b.id);
    b.startTick = now;
    b.inEffect = true;
    inEffect[b.kind.overlapType].push_back(b.id);
    log.push_back("+" + std::to_string(b.id));
  }
  void deactivate(Buff& b) {
    if (b.clip) std::erase(shown, b.id);
    // Overwrites the earlier period. A buff in effect from tick 5 to 15 and again from 20 to 23
    // ends with 3, not 13.
    b.effectTicks = now - b.startTick;
    b.startTick = now;
    b.inEffect = false;
    std::erase(inEffect[b.kind.overlapType], b.id);
    log.push_back("-" + std::to_string(b.id));
  }
  void add(Buff b) {
    listed.push_back(b);
    Buff& added = listed.back();
    auto& front = inEffect[b.kind.overlapType];
    // An empty key takes any buff at once, whatever its mode. Otherwise overlap joins those in
    // effect, and a kWaits buff stays listed without effect.
    if (front.empty() || b.kind.mode == QXGlobaldef::BUFF_OVERLAP_MODE_OVERLAP) return activate(added);
    if (b.kind.mode != QXGlobaldef::BUFF_OVERLAP_MODE_COVER) return;
    Buff& standing = *find(front.front());
    // Strictly heavier is needed: against a standing weight of 2, a new 2 waits and a new 3 takes
    // over. The standing buff leaves first, so the log reads "-old" and then "+new".
    if (standing.weight < added.weight) {
      deactivate(standing);
      activate(*find(added.id));
    }
  }
  void remove(int id) {
    auto it = std::find_if(listed.begin(), listed.end(), [&](const Buff& b) { return b.id == id; });
    if (it == listed.end()) return;
    // Works on a copy and takes the buff off the list first, so the search for a successor below
    // cannot choose the one that is leaving.
    Buff gone = *it;
    listed.erase(it);
    auto& key = inEffect[gone.kind.overlapType];
    // A kWaits key can be empty while buffs are still listed, since the end of the one in effect
    // brings no other forward. Those left over go without adding ticks.
    if (key.empty()) return;
    if (gone.inEffect) {
      deactivate(gone);
      if (gone.kind.mode == QXGlobaldef::BUFF_OVERLAP_MODE_COVER) {
        Buff* heaviest = nullptr;
        // The strict comparison keeps the earliest added among equals: of weights 1, 3, 3 the
        // first 3 comes back.
        for (auto& other : listed)
          if (other.kind.overlapType == gone.kind.overlapType && (!heaviest || other.weight > heaviest->weight))
            heaviest = &other;
        if (heaviest) activate(*heaviest);
      }
    }
    // Also reached by a buff that is waiting when removed: one covered after ten ticks adds those
    // ten, one that never took effect adds zero.
    ticksByType[gone.kind.type] += gone.effectTicks;
  }
};

class BuffRecordsTest : public battletest::BattleFixture {
 protected:
  BuffRecordsTest() {
    const std::string points = R"(, { "name": "mc_logic_abovePoint", "kind": "point", "x": 0, "y": 0 })";
    addClasses(battletest::classes(
        {battletest::clipClass("buff_record_picture", 4, 30, 20, points),
         battletest::clipClass("buff_record_body", 2, 40, 60, R"(, { "name": "mc_headPoint", "kind": "point", "x": 20, "y": 5 })"),
         R"({ "name": "buff_record_owner", "children": [ { "name": "defaultName", "class": "buff_record_body" } ] })"}));
    // One clip serves the whole run, while each buff that shows it gets a picture of its own; the
    // check of the layer tells buffs apart by those pictures.
    clip = cache().createByDefinition("buff_record_picture");
    object->setClipMap(cache().createManyByDefinition("buff_record_owner"));
  }

  std::shared_ptr<BitmapClip> clip;
  std::shared_ptr<QXSceneObject> object = std::make_shared<QXSceneObject>();
};

TEST_F(BuffRecordsTest, AFixedSeedRunMatchesThePlainRulesAndShowsOnlyPicturesInEffect) {
  BuffRecordModel model;
  model.now = tick();
  std::vector<std::string> log;
  std::map<int, std::shared_ptr<QXBaseBuff>> made;
  std::set<int> endTicks;  // one expiry a tick: the model needs no order among them
  std::mt19937 random(2026);
  // The remainder is used rather than a standard distribution, whose results may differ between
  // libraries. The numbers of mt19937 are fixed by the standard, so the run is the same
  // everywhere.
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  int nextId = 1;
  const auto addOne = [&] {
    const BuffRecordKind kind = kBuffRecordKinds[pick(4)];
    // A life of 1 to 30 ticks, lengthened until its end tick is unused. Ticks of buffs removed
    // early stay taken, which can only lengthen later lives.
    int life = 1 + pick(30);
    while (endTicks.contains(model.now + life)) ++life;
    endTicks.insert(model.now + life);
    // The last value is in milliseconds at 40 a tick, so a life of 10 ticks is 400. With just four
    // weights, 0 to 3, equal ones meet often and the tie rules get used.
    const BuffRecordRow row{kind.type, kind.overlapType, kind.mode, pick(4), 0, 40.0 * life};
    const bool withClip = pick(2) == 0;
    const int id = nextId++;
    std::shared_ptr<QXBaseBuff> buff;
    if (kind.debuff)
      buff = std::make_shared<BuffRecordProbe<QXDebuff>>(id, row, withClip ? clip : nullptr, log);
    else
      buff = std::make_shared<BuffRecordProbe<QXBuff>>(id, row, withClip ? clip : nullptr, log);
    made[id] = buff;
    object->addBuff(buff);
    model.add({id, kind, row.weight, withClip, model.now + life});
  };
  const auto removeWhere = [&](auto match) {
    // The copy is needed because remove erases from the list being walked. A buff brought back by
    // one removal is still in the copy, so if it matches it goes too, giving "-a", "+b", "-b".
    const auto copy = model.listed;
    for (const auto& b : copy)
      if (match(b)) model.remove(b.id);
  };

  for (int step = 0; step < 600; ++step) {
    // The object's timers run first, then the model drops what ends on this tick, and only then
    // comes the step's own action. Acting before the expiries would let a new buff meet one that
    // the object has already dropped.
    ticks(1);
    ++model.now;
    ASSERT_EQ(tick(), model.now);
    removeWhere([&](const BuffRecordModel::Buff& b) { return b.endTick == model.now; });
    // Of 100 rolls 45 add, 15 remove one buff, 3 remove a type, 2 all debuffs, 2 all buffs, and
    // the rest let time pass. With nothing listed, rolls 45 to 59 fall through to the removal by
    // type, which then finds nothing.
    const int roll = pick(100);
    if (roll < 45) {
      addOne();
    } else if (roll < 60 && !model.listed.empty()) {
      const int id = model.listed[static_cast<std::size_t>(pick(static_cast<int>(model.listed.size())))].id;
      object->removeBuff(made[id]);
      model.remove(id);
    } else if (roll < 63) {
      const int type = kBuffRecordKinds[pick(4)].type;
      object->removeBuffByType(type);
      removeWhere([&](const BuffRecordModel::Buff& b) { return b.kind.type == type; });
    } else if (roll < 65) {
      object->removeObjectAllDebuff();
      removeWhere([](const BuffRecordModel::Buff& b) { return b.kind.debuff; });
    } else if (roll < 67) {
      object->removeObjectAllBuff();
      removeWhere([](const BuffRecordModel::Buff& b) { return !b.kind.debuff; });
    }

    // The logs are compared from the start at each step, and the run stops at the first
    // difference, since later steps would only repeat it.
    ASSERT_EQ(log, model.log) << "step " << step;
    const std::size_t listed = object->getBuffList() ? object->getBuffList()->size() : 0;
    ASSERT_EQ(listed, model.listed.size()) << "step " << step;
    for (const auto& b : model.listed) {
      const auto& buff = made[b.id];
      ASSERT_EQ(object->isBuffInEffect(buff), b.inEffect) << "buff " << b.id << ", step " << step;
      // A picture stays with its buff after the effect ends and stops playing, so a covered buff
      // may have one while a buff that has only waited has none.
      if (buff->picture()) {
        EXPECT_EQ(buff->picture()->isPlaying(), b.inEffect) << "buff " << b.id;
      }
    }
    for (const auto& kind : kBuffRecordKinds)
      ASSERT_EQ(object->getBuffEffectTick(kind.type), model.ticksByType[kind.type]) << "step " << step;
    // Turns the layer's children back into buff ids, in child order. All buffs ever made are
    // searched, so a picture left behind by a removed buff shows up as an extra id.
    std::vector<int> shown;
    for (const auto& child : object->aboveLayer().children())
      for (const auto& [id, buff] : made)
        if (buff->picture() == child) shown.push_back(id);
    ASSERT_EQ(shown, model.shown) << "step " << step;
  }
  EXPECT_GT(nextId, 200) << "the run adds enough buffs to stack every way";

  // A picture is made only by taking effect: never for a buff without a clip.
  std::size_t pictures = 0, withClipNeverInEffect = 0;
  for (const auto& [id, buff] : made) {
    if (!buff->clip()) {
      EXPECT_EQ(buff->picture(), nullptr) << "buff " << id;
    }
    // Whole entries are compared, so "+1" is not found in "+12".
    const bool tookEffect = std::find(log.begin(), log.end(), "+" + std::to_string(id)) != log.end();
    if (buff->clip() && !tookEffect) {
      ++withClipNeverInEffect;
      EXPECT_EQ(buff->picture(), nullptr) << "buff " << id << " waited all its life";
    }
    pictures += buff->picture() != nullptr;
  }
  EXPECT_GT(pictures, 0u);
  // Guards the check above: without such a buff in the run, it would pass without testing
  // anything.
  EXPECT_GT(withClipNeverInEffect, 0u) << "the run has waiting buffs with clips";
}

// An object's buff records end with it: after dispose it lists nothing, sums
// no ticks and holds no buff in effect, though a buff of every key had ended
// or stood before.
TEST_F(BuffRecordsTest, DisposeEmptiesTheRecordsForGood) {
  std::vector<std::string> log;
  std::vector<std::shared_ptr<QXBaseBuff>> standing;
  for (const auto& kind : kBuffRecordKinds) {
    // A life of 100 ticks outlasts the loop's 4 x 2 = 8, so no buff here expires by itself.
    const BuffRecordRow row{kind.type, kind.overlapType, kind.mode, 1, 0, 40.0 * 100};
    std::shared_ptr<QXBaseBuff> ending, staying;
    if (kind.debuff) {
      ending = std::make_shared<BuffRecordProbe<QXDebuff>>(0, row, nullptr, log);
      staying = std::make_shared<BuffRecordProbe<QXDebuff>>(1, row, nullptr, log);
    } else {
      ending = std::make_shared<BuffRecordProbe<QXBuff>>(0, row, nullptr, log);
      staying = std::make_shared<BuffRecordProbe<QXBuff>>(1, row, nullptr, log);
    }
    object->addBuff(ending);
    ticks(2);
    // Leaves two counted ticks for the type. The staying buff adds none while it runs, so the
    // count is still 2 after the later kinds have used more time.
    object->removeBuff(ending);
    object->addBuff(staying);
    standing.push_back(staying);
  }
  ASSERT_EQ(object->getBuffList()->size(), std::size(kBuffRecordKinds));
  for (const auto& kind : kBuffRecordKinds) ASSERT_EQ(object->getBuffEffectTick(kind.type), 2) << kind.type;

  object->dispose();
  EXPECT_EQ(object->getBuffList(), nullptr);
  for (const auto& kind : kBuffRecordKinds) EXPECT_EQ(object->getBuffEffectTick(kind.type), 0) << kind.type;
  // The test's own pointers keep the buffs alive past the dispose, so they can still be asked.
  for (const auto& buff : standing) {
    EXPECT_FALSE(object->isBuffInEffect(buff));
    EXPECT_FALSE(buff->activity());
  }
}

}  // namespace
