#pragma once
// Registers the ranking screen by class name in the screen registry; its page
// finds the ranking manager through QXRankingListManager::current().
namespace RankingScreenClasses {
void registerAll();
}
