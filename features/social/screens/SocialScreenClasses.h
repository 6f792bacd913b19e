#pragma once
// Registers the social screens by class name: the world chat
// ("ChatComponent", opened by the main scene), the guild screens the guild
// manager opens, the mail window and the friend popups.
namespace SocialScreenClasses {
void registerAll();
}
