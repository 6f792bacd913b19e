# Builds the application directory from content/:
#   cmake -DCONTENT=... -DAPPDIR=... -DTABLE_PACK=... -DFORMULA_PACK=... -DBUNDLE_BUILD=...
#         -DFORMULA_VERSION=... -DFORMULA_KEY=... -P BuildContent.cmake
# Tables are copied as plain files and packed into the two archives; map grid
# files are copied as they are; the formula module is scrambled and signed
# with the key of FORMULA_KEY (a seed file), whose public key goes into the
# configuration; each bundle description becomes a zip in the folder its
# table row names.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " line)
    message(FATAL_ERROR "content: failed (${rc}): ${line}")
  endif()
endfunction()

file(REMOVE_RECURSE "${APPDIR}")
file(MAKE_DIRECTORY "${APPDIR}/rsc/settings")
file(COPY "${CONTENT}/config" DESTINATION "${APPDIR}")
file(COPY "${CONTENT}/rsc/local_message" DESTINATION "${APPDIR}/rsc")
file(COPY "${CONTENT}/rsc/res/map" DESTINATION "${APPDIR}/rsc/res")
file(COPY "${CONTENT}/rsc/settings/base_data" "${CONTENT}/rsc/settings/res_version_data"
     DESTINATION "${APPDIR}/rsc/settings")
# The banned-word list, read by its plain path.
file(COPY "${CONTENT}/rsc/settings/pbzk.txt" DESTINATION "${APPDIR}/rsc/settings")

file(GLOB base "${CONTENT}/rsc/settings/base_data/*.txt")
file(GLOB versions "${CONTENT}/rsc/settings/res_version_data/*.txt")
list(SORT base)
list(SORT versions)
run("${TABLE_PACK}" "${APPDIR}/rsc/settings/game_data" ${base})
run("${TABLE_PACK}" "${APPDIR}/rsc/settings/assets_version_data" ${versions})

run("${FORMULA_PACK}" "${FORMULA_VERSION}" "${CONTENT}/formulas/Formula.lua" "${APPDIR}" "${FORMULA_KEY}")
execute_process(COMMAND "${FORMULA_PACK}" --public-key "${FORMULA_KEY}" RESULT_VARIABLE rc
                OUTPUT_VARIABLE public_key OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "content: no public key of ${FORMULA_KEY}")
endif()
file(READ "${APPDIR}/config/config.xml" config)
string(REPLACE "<formulaPublicKey></formulaPublicKey>" "<formulaPublicKey>${public_key}</formulaPublicKey>"
       keyed "${config}")
if(keyed STREQUAL config)
  message(FATAL_ERROR "content: config/config.xml has no empty <formulaPublicKey> to fill")
endif()
string(REPLACE "<packPublicKey></packPublicKey>" "<packPublicKey>${public_key}</packPublicKey>" keyed "${keyed}")
file(WRITE "${APPDIR}/config/config.xml" "${keyed}")

# bundle description -> files of the application directory it becomes
set(EnterGameLoadingBar_files "rsc/res/asset/EnterGameLoadingBar.zip")
set(LoginPanel_files "rsc/res/modules/LoginPanel.zip")
set(MainScene_files "rsc/res/modules/MainScene.zip")
set(Option_files "rsc/res/modules/Option.zip")
set(common_files "rsc/res/movie/common.zip")
set(alert_files "rsc/res/movie/alert.zip")
set(FadeMsg_files "rsc/res/movie/FadeMsg.zip")
set(ToolTipAsset_files "rsc/res/movie/ToolTipAsset.zip")
set(goldWithTipPanel_files "rsc/res/movie/goldWithTipPanel.zip")
set(PullCard_files "rsc/res/movie/PullCard.zip")
set(GuideArrow_files "rsc/res/movie/GuideArrow.zip")
set(BattleGuidePicture_files "rsc/res/movie/BattleGuidePicture.zip")
set(uiPictures_files "rsc/res/movie/uiPictures.zip")
set(EnterBattleLoadingBar_files "rsc/res/movie/EnterBattleLoadingBar.zip")
set(BattleModule_files "rsc/res/modules/Battle.zip")
foreach(name battle warriorTalent monsterMoveToEndAnimation dialog BattleWarriorInstructPanel fightShortcutKeyHelp)
  set(${name}_files "rsc/res/movie/${name}.zip")
endforeach()
set(alice_files "rsc/res/map_themes/alice.zip")
set(princessSkills_files "rsc/res/movie/princessSkills.zip")
set(tower_bundles tower_10001 tower_10002 tower_12001 tower_10011)
foreach(name ${tower_bundles})
  set(${name}_files "rsc/res/towers/${name}.zip")
endforeach()
set(monster_bundles monster_13001 monster_13002 monster_13003)
foreach(name ${monster_bundles})
  set(${name}_files "rsc/res/monsters/${name}.zip")
endforeach()
foreach(name EnterGameLoadingBar LoginPanel MainScene common alert FadeMsg ToolTipAsset goldWithTipPanel GuideArrow
             uiPictures princessSkills ${tower_bundles} ${monster_bundles} EnterBattleLoadingBar BattleModule battle warriorTalent
             monsterMoveToEndAnimation dialog alice BattleWarriorInstructPanel fightShortcutKeyHelp BattleGuidePicture PullCard
             Option)
  foreach(out ${${name}_files})
    get_filename_component(dir "${APPDIR}/${out}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    run("${BUNDLE_BUILD}" "${CONTENT}/bundles/${name}.json" "${APPDIR}/${out}.tmp.zip")
    file(RENAME "${APPDIR}/${out}.tmp.zip" "${APPDIR}/${out}")
  endforeach()
endforeach()
# Screen skins, a zip each under rsc/res/movie: one line a feature, so features add lines, never edit others'.
# The battle's pop-up screens: quick battle, cartoon, team wait, defeat review; the repair cover of team battles.
# The main scene's level-up popup and recharge options.
list(APPEND screen_bundles QuickBattle BattleWinReward RandomAdventureSubPanel WaitBattleOverPanel LoseReviewPanel battleRepairPanel
     upgrade RechargeListPanel)
# The main scene's service screens: settings, the GM console, the levy, the reward list.
list(APPEND screen_bundles SystemSettings GMPanel Impose RewardList)
list(APPEND screen_bundles ActivityPanel)
# The adventure: the main screen with its world and chapter maps, the tollgate popup.
list(APPEND screen_bundles AdventureMainPanel adventure)
# The chapter's medal awards and story award.
list(APPEND screen_bundles ChapterMedalAwardPanel AdventureReward)
# The main scene's screens: notice board, own info, other players' cards.
list(APPEND screen_bundles NoticePanel PersionInfo playerDetailPanel)
# The truth tree and its rank-up popup.
list(APPEND screen_bundles TruthTreePanel TruthTreeLvlUpPanel)
# The princess list and training screens; the warrior screens: the warrior tab panel, its roster page, the
# rename popup, the contract scene.
list(APPEND screen_bundles PrincessListPanel PrincessTrainPanel WarriorTabPanel WarriorRecruitSubPanel WarriorTrainSubPanel
     WarriorCultivateSubPanel ModifyWarriorName IndenturePanel)
# The meeting screen: its tab panel, and its page with the send-gift popup.
list(APPEND screen_bundles WarriorPanel WarriorSubPanel)
# The award and VIP screens: the login awards, the VIP screen, the online award, the first-recharge gift, the
# pending-award dialog and the line task dialog.
list(APPEND screen_bundles ContinuLoginReward VIPSystemPanel OperatePanel firstRechargeGift TaskNPCDialog)
# The world chat.
list(APPEND screen_bundles ChatPanel)
# The warrior screen's crystal experience page.
list(APPEND screen_bundles WarriorExpSubPanel)
# The warrior screen's talent page and its two popups.
list(APPEND screen_bundles WarriorTalentSkillSubPanel TalentSkillListPanel WarriorTalentDetail)
# The guild screens: the list, the create dialog, the panel with its pages, the member popup, the conferral.
list(APPEND screen_bundles sociatyList sociatyCreate sociatyPanel sociatyPosition sociatyJobConfer)
# The arena: its screen, the elite popup, the replay and its reward popup.
list(APPEND screen_bundles ArenaPanel elitePanel pkPanel pkReward)
# The warehouse, its page with the option menu, and the magic factory shell.
list(APPEND screen_bundles WarehouseTabPanel WarehouseSubPanel UserInnInfoPanel)
# The event shop, its count and package popups, the gift code.
list(APPEND screen_bundles OlympicPanel ShopSubPanel BuyItemNum ItemViewPanel giftConversionPackage)
# The world boss: its screen, the damage list, the award list and the result popup.
list(APPEND screen_bundles BeatBossPanel DailyHurtListPanel DailyAwardQueryPanel DailyBossResultPanel)
# The ranking screen and its personal ranking page.
list(APPEND screen_bundles RankingListPanel PersonalRankSubPanel)
# The endless trials: the trials screen with its wave wheel, the gift popup and the result popup.
list(APPEND screen_bundles DevildomFightPanel TrialsGiftPanel DevildomFightResultPanel)
# The team channels, hall, room and the room popups.
list(APPEND screen_bundles ChannelListPanel ChannelPanel CreateRoomPanel PasswordPanel TeamConfirmPanel TeamAdventurePanel)
# The invitation toast and the card draw after a won team battle.
list(APPEND screen_bundles InvitePanel TreasureSystemPanel)
# The warrior screen's equipment and equip-soul pages; the handbooks, their two pages and the set popup.
list(APPEND screen_bundles WarriorEquipSubPanel WarriorEquipSoulSubPanel WarriorHandbookTabPanel WarriorHandBookSubPanel MonsterHandBookSubPanel WarriorHandbookDetailPanel)
list(APPEND screen_bundles LootTabPanel EquipMakeSubPanel LootUpgradeSubPanel LootRefineSubPanel LootCleanupConfirmPanel LootDecoratePanel)  # enhancement, altar
# The team rooms' search and fight-limit popups.
list(APPEND screen_bundles SearchPanel FightLimitPanel)
# The mail window, the select-friend popup, the add-friends screen and the platform friend list.
list(APPEND screen_bundles EmailPanel SelectFriend AddFriend FriendListPanel)
# The wish pool, its die and its possible awards.
list(APPEND screen_bundles PoolVowPanle RandomAction BlessAwardWarehouse)
# A new player's opening story and first-warrior panel; the summon screen and its reward popup.
list(APPEND screen_bundles openingDialog WarriorChoosePanel warriorSummon warriorsAward)
# The item action popups and the soul-merge page of the enhancement screen.
list(APPEND screen_bundles WarehousePanel LootSoulMergeSubPanel)
list(APPEND screen_bundles AchievementTabPanel)  # the achievement window and its three pages
foreach(name ${screen_bundles})
  run("${BUNDLE_BUILD}" "${CONTENT}/bundles/${name}.json" "${APPDIR}/rsc/res/movie/${name}.tmp.zip")
  file(RENAME "${APPDIR}/rsc/res/movie/${name}.tmp.zip" "${APPDIR}/rsc/res/movie/${name}.zip")
endforeach()
# The task screen; the daily task screen and its box dialog.
foreach(name TaskPanel PrincessTask PrincessAwardPanel)
  run("${BUNDLE_BUILD}" "${CONTENT}/bundles/${name}.json" "${APPDIR}/rsc/res/movie/${name}.tmp.zip")
  file(RENAME "${APPDIR}/rsc/res/movie/${name}.tmp.zip" "${APPDIR}/rsc/res/movie/${name}.zip")
endforeach()
# The launcher's own skins.
file(MAKE_DIRECTORY "${APPDIR}/rsc/launcher")
run("${BUNDLE_BUILD}" "${CONTENT}/bundles/LauncherSkins.json" "${APPDIR}/rsc/launcher/LauncherSkins.tmp.zip")
file(RENAME "${APPDIR}/rsc/launcher/LauncherSkins.tmp.zip" "${APPDIR}/rsc/launcher/LauncherSkins.zip")

# The update server: its update list and chapter configuration, and the packs
# they name, each signed with the same key (tools/pack-build).
file(REMOVE_RECURSE "${UPDATESERVER}")
file(COPY "${CONTENT}/updateserver/updates.xml" DESTINATION "${UPDATESERVER}/update")
set(packs "${UPDATESERVER}/update/packs")
run("${PACK_BUILD}" update 5 1.0.10 "${FORMULA_KEY}" "${packs}/local_message.pack"
    "rsc/local_message/local-message-zh-cn.txt=${APPDIR}/rsc/local_message/local-message-zh-cn.txt")
run("${PACK_BUILD}" update 22 1.0.1 "${FORMULA_KEY}" "${packs}/20121203.pack"
    "rsc/settings/game_data=${APPDIR}/rsc/settings/game_data")
run("${PACK_BUILD}" update 30 1.0.0 "${FORMULA_KEY}" "${packs}/20121215.pack"
    "rsc/res/movie/alert.zip=${APPDIR}/rsc/res/movie/alert.zip")
file(COPY "${CONTENT}/updateserver/chapters/chapterConfig.xml" DESTINATION "${UPDATESERVER}/chapters")
# Chapter 2's map and grid are in its pack only, never in the application directory.
run("${PACK_BUILD}" chapter 2 1 "${FORMULA_KEY}" "${UPDATESERVER}/chapters/chapter_2.pack"
    "rsc/res/map/grid_824.txt=${CONTENT}/chapters/2/grid_824.txt" "rsc/res/map/map_824.png=${CONTENT}/chapters/2/map_824.png")
message(STATUS "content: update server ${UPDATESERVER}")
message(STATUS "content: application directory ${APPDIR}")
