#pragma once

// Registers the shop's views, which open by name. Called once by the app with the other screens.
namespace ShopScreens {
void Register();
}
