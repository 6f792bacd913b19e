/*
 * Fills the technology page once, when it opens. The pager's row callback works from a list of
 * template rows that it shares with initializeView, and the account's own amounts are written next
 * to it. No callback is registered, so changes to the account while the page is open do not reach
 * these fields.
 */
#include "features/social/screens/QXSociatyTechnologySubPanel.h"

#include "features/account/QXUserInfo.h"
#include "features/social/QXSociatySystemManager.h"
#include "features/social/screens/SociatyFields.h"
#include "features/social/screens/SociatyPager.h"
#include "templates/QXGuildScienceTemplate.h"
#include "templates/RegistryLookup.h"

using runtime::display::Group;

QXSociatyTechnologySubPanel::QXSociatyTechnologySubPanel() = default;
QXSociatyTechnologySubPanel::~QXSociatyTechnologySubPanel() = default;

void QXSociatyTechnologySubPanel::initializeView() {
  if (const auto& skin = mainClip()) {
    // The row callback runs again after initializeView has returned, for instance when the page is
    // turned. Holding the list by shared_ptr keeps it alive for as long as the pager keeps the
    // callback.
    auto rows = std::make_shared<std::vector<std::shared_ptr<QXGuildScienceTemplate>>>(
        tables::allRows(&QXTemplateDataManager::guildScienceLoader));
    pager_ = std::make_unique<SociatyPager>(sociatyfields::groupIn(*skin, "mc_technology_list"),
                                            [rows](Group& item, std::size_t index) {
                                              // An index past the end or an empty entry leaves the
                                              // item untouched.
                                              if (index >= rows->size() || !(*rows)[index]) return;
                                              const QXGuildScienceTemplate& row = *(*rows)[index];
                                              // The parts inside the item stop being mouse targets
                                              // of their own; the item itself can still be one.
                                              item.setMouseChildren(false);
                                              Group* open = sociatyfields::groupIn(item, "mc_open");
                                              if (open == nullptr) return;
                                              sociatyfields::showText(*open, "txt_name", row.name.value_or(""));
                                              sociatyfields::showText(*open, "txt_attack", "1");
                                              sociatyfields::showText(*open, "txt_add", std::to_string(row.value));
                                              if (Group* limit = sociatyfields::groupIn(*open, "mc_lvl_limit")) {
                                                // The price is the base amount plus one increment:
                                                // silver 100 with silver_add 50 shows 150. The
                                                // pieces below are added up in the same way.
                                                sociatyfields::showText(*limit, "txt_need_silver",
                                                                        std::to_string(row.silver + row.silver_add));
                                                sociatyfields::showText(*limit, "txt_need_piece",
                                                                        std::to_string(row.fragment + row.fragment_add));
                                              }
                                            });
    pager_->fill(rows->size());
    const QXSociatySystemManager* guilds = QXSociatySystemManager::current();
    // Without a manager or an account, both fields keep the text they have in the skin.
    if (const QXUserInfo* account = guilds ? guilds->account() : nullptr) {
      sociatyfields::showText(*skin, "txt_my_silver", std::to_string(account->silver()));
      sociatyfields::showText(*skin, "txt_my_piece", std::to_string(account->equipmentFragment));
    }
    for (std::string_view name : {"txt_donate_silver", "txt_donate_piece", "btn_donate_silver", "btn_donate_piece"})
      sociatyfields::setShown(*skin, name, false);
  }
  QXSubPanel::initializeView();
}

void QXSociatyTechnologySubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  // Dropping the pager also releases its callback and with it the shared template rows.
  pager_.reset();
}
