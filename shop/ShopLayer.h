#pragma once

// Hands the shop's answers to the shell below it. Called once at start-up after the lower subsystems
// have installed theirs; tests call it to run the shell against the real shop classes.
namespace ShopLayer {
void Install();
}
