// Registers the depth-profile graph kinds with the page's item factory. Called once at
// start-up (and by tests that place graphs); calling it again does no harm.
#pragma once

void RegisterDepthGraphItems();
