#pragma once
// Registers the social screens by class name: the world chat
// ("ChatComponent", opened by the main scene) and the guild screens the
// guild manager opens.
namespace SocialScreenClasses {
void registerAll();
}
