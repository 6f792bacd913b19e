#pragma once
// Registers the social screens by class name (the main scene opens the
// world chat as "ChatComponent").
namespace SocialScreenClasses {
void registerAll();
}
