// Registers the stereonet and rose diagram kinds with the page's item factory. Called
// once at start-up (and by tests that place diagrams); calling it again does no harm.
#pragma once

void RegisterNetItems();
